// A rule of one's own: every link should go both ways. Lists the links that
// do not; with --arg fix=1 adds the missing way back (one undo step).
//   velmora-mod run one-way-links.js main Outskirts
var fix = velmora.args.fix === "1";
var zones = scenario.zones;
var byId = {};
zones.forEach(function (zone) { byId[zone.id] = zone; });

var missing = [];
zones.forEach(function (zone) {
    zone.links.forEach(function (to) {
        if (to !== zone.id && byId[to].links.indexOf(zone.id) < 0)
            missing.push([zone.id, to]);
    });
});
missing.forEach(function (link) {
    console.log("zone " + link[0] + " (" + byId[link[0]].title + ") links to " + link[1] +
                " (" + byId[link[1]].title + "), which does not link back");
    if (fix) {
        var back = byId[link[1]];
        back.links = back.links.concat([link[0]]);
    }
});
console.log(missing.length + " one-way links" + (fix && missing.length ? ", each made two-way" : ""));
