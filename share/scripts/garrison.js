// Sets the garrison of every zone a faction holds.
//   velmora-mod run garrison.js main Outskirts --arg faction=Bandits --arg novice=10 --save
// Arguments (all optional): faction (default "Bandits"), novice, skilled,
// veteran, master (each a count; a level not given stays as it is).
var faction = velmora.args.faction || "Bandits";
if (scenario.factions.indexOf(faction) < 0)
    throw new Error("no faction " + faction + " in " + scenario.name);

var garrison = {};
["novice", "skilled", "veteran", "master"].forEach(function (level) {
    if (velmora.args[level] !== undefined)
        garrison[level] = parseInt(velmora.args[level], 10);
});
if (Object.keys(garrison).length === 0)
    garrison = { novice: 10 };

var changed = 0;
scenario.zones.forEach(function (zone) {
    if (zone.owner === faction) {
        zone.units = garrison;
        ++changed;
    }
});
console.log("garrison of " + changed + " zones of " + faction + ": " + JSON.stringify(garrison));
