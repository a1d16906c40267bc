/*
 * Writes a small working project into the fixture's data tree: a 40 x 20 bitmap split into four
 * colour strips, default map INI files generated per zone, the scenario's settings and main.ini,
 * faction, ideology, goods and trader files, and a locale message file. It then runs the start-up
 * when asked. Tests that use it add or replace files with Put after construction and then load.
 */
#include "ProjectFixture.h"


#include <QImage>

TProjectFixture::TProjectFixture(bool AStart)
{
    // The column decides the colour through x / 10, so x 0 to 9 is red, 10 to 19 green, 20 to 29
    // blue and 30 to 39 yellow.
    QImage tone(40, 20, QImage::Format_RGB32);
    const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            tone.setPixel(x, y, colours[x / 10]);
    WriteFile(Data("default/map/map.bt"), BitmapFile(tone));

    const QString s = "campanings/camp/s/";
    Put(s + "settings.ini", "[Main]\r\nGroupsForPlayer=Stalkers,Bandits\r\nScenarioLogo-Standart=a\r\n"
                            "ScenarioLogo-Active=b\r\n");
    Put("default/map/Settings.ini", "[main]\r\nMapFormat=png\r\n");
    QString territories = "[Zona-TypeLand]\r\n", arts = "[TypeArts]\r\n", info = "[Location]\r\n",
            image = "[Image]\r\n", icons = "[Icons]\r\n", links, main;
    for (int z = 1; z <= 4; ++z) {
        territories += QString("Zona%1=Plain\r\n").arg(z);
        arts += QString("Zona%1=0\r\n").arg(z);
        info += QString("Zona%1=North\r\n").arg(z);
        image += QString("Zona%1=z%1.png\r\n").arg(z);
        // Icon X is z x 10 - 5, giving 5, 15, 25 and 35: the middle column of each zone's strip.
        icons += QString("Zona%1-X=%2\r\nZona%1-Y=10\r\n").arg(z).arg(z * 10 - 5);
        // Each zone links to z % 4 + 1, giving the ring 1 to 2, 2 to 3, 3 to 4 and 4 to 1.
        links += QString("[Zona-%1]\r\nCount=1\r\n1=%2\r\n").arg(z).arg(z % 4 + 1);
        // Zones 1 and 2 belong to Stalkers and zones 3 and 4 to Bandits, each with 3 units of the
        // first troop type.
        main += QString("[Zona%1]\r\nOwner=%2\r\nUnit1=3\r\n").arg(z).arg(z <= 2 ? "Stalkers" : "Bandits");
    }
    Put("default/map/Territories.ini", territories + arts);
    Put("default/map/TerritoriesInfo.ini", info + image);
    Put("default/map/Territories_Icon_Coordinates.ini", icons);
    Put("default/map/Links.ini", links);
    Put("default/map/TypeLands/Plain.ini", "[main]\r\nCountBuildings=1\r\n");
    Put("default/map/TypeLands/Hills.ini", "[main]\r\n");
    Put("default/map/Locations/North.ini", "[main]\r\n");
    Put(s + "main.ini", main + "[Diplomacy]\r\nBandits-Stalkers=2\r\n[Group-Rules]\r\nStalkers-Rule1=4\r\n");
    Put("default/AI.ini", "[None]\r\n");
    Put("default/ideologies/Freedom.ini", "[main]\r\nImg=f.png\r\n");
    for (const char *g : {"Stalkers", "Bandits", "Mutants"})
        Put(QString("default/Groups/%1.ini").arg(g), "[:Main]\r\nIconMap=i.png\r\n");
    Put("default/Traders.ini", "[Sidor]\r\nSortOrder=2\r\n[YourGroup]\r\n[Barman]\r\nSortOrder=1\r\n");
    Put("default/goods/ak.ini", "[main]\r\nImg=ak.png\r\nCategory=Weapon\r\nType=Ammunition\r\nCost=100\r\n"
                                "Level=1\r\nPVP=5\r\nPVM=6\r\nRange=3\r\nConsum=1\r\n");
    Put("default/goods/bread.ini", "[main]\r\nImg=b.png\r\nCategory=Food\r\nType=Resource\r\nCost=5\r\n");
    Put("default/TraderGoods.ini", "[ak]\r\nStalkers-Freedom=True\r\nSidor=1\r\n[bread]\r\nBarman=true\r\n");
    // The message file starts with a byte-order mark, added as the QChar 0xFEFF before the text.
    Put("locale/ruRu/Messages.csv", QString(QChar(0xFEFF)) + "[Goods.ak].Name;Автомат\r\n[Goods.bread].Name;Хлеб\r\n");
    if (AStart)
        Start();
}

