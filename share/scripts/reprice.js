// Changes the price of every item of a category by a percentage.
//   velmora-mod run reprice.js main Outskirts --arg category=Weapon --arg percent=10 --save
// Arguments (all optional): category (default "Weapon"), percent (default 10;
// negative makes items cheaper). Prices are rounded and never below 1.
var category = (velmora.args.category || "Weapon").toLowerCase();
var percent = Number(velmora.args.percent === undefined ? 10 : velmora.args.percent);
if (isNaN(percent))
    throw new Error("percent must be a number, not " + velmora.args.percent);

var count = 0;
scenario.items.forEach(function (item) {
    if (item.category.toLowerCase() !== category)
        return;
    var price = Math.max(1, Math.round(item.price * (100 + percent) / 100));
    console.log(item.id + ": " + item.price + " -> " + price);
    item.price = price;
    ++count;
});
console.log(count + " items of " + category + " repriced by " + percent + "%");
