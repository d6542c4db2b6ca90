#include "WineTest.h"

using namespace Qt::StringLiterals;

// The MSI as a school's IT installs, replaces and removes it.

QString TestWine::ExportRegistry(const QString &key) const
{
    const QString file = Scratch.filePath(u"export.reg"_s);
    QFile::remove(file);
    Wine({u"regedit"_s, u"/E"_s, WindowsPath(file), key});
    QFile exported(file);
    if (!exported.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder utf16(QStringDecoder::Utf16LE);
    return utf16(exported.readAll());
}

// The keys under the installed programs that name this program.
QStringList TestWine::OurUninstallEntries() const
{
    QStringList entries;
    const QMap<QString, QString> keys = RegistryKeys(ExportRegistry(UninstallKey));
    for (auto key = keys.cbegin(); key != keys.cend(); ++key)
        if (key.value().contains(u"\"DisplayName\"=\"%1\""_s.arg(Title)))
            entries.append(key.value());
    return entries;
}

// The program's shortcuts in the Start menu: every user's, or, where Wine
// puts those of a package for every user, the installing user's.
QStringList TestWine::StartMenuEntries() const
{
    const QString shortcut = u"/Microsoft/Windows/Start Menu/Programs/%1.lnk"_s.arg(Title);
    QStringList places{Prefix + u"/drive_c/ProgramData"_s + shortcut};
    const QDir users(Prefix + u"/drive_c/users"_s);
    for (const QString &user : users.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        places.append(users.filePath(user) + u"/AppData/Roaming"_s + shortcut);
    QStringList entries;
    for (const QString &place : places)
        if (QFileInfo::exists(place))
            entries.append(place);
    return entries;
}

// The school's way: msiexec installs it silently for every user of the
// machine, with a Start-menu entry and an entry under the installed
// programs; the program installed opens its window as from the ZIP.
void TestWine::msiInstallsSilently()
{
    int status = -1;
    WineOutput({u"msiexec"_s, u"/i"_s, WindowsPath(Package + u".msi"_s), u"/qn"_s}, &status);
    QCOMPARE(status, 0);

    const auto files = [](const QString &folder) {
        QStringList files;
        QDirIterator walk(folder, QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext())
            files.append(QDir(folder).relativeFilePath(walk.next()));
        files.sort();
        return files;
    };
    const QString installed = Prefix + u'/' + Installed;
    QCOMPARE(files(installed), files(Folder));
    QFile program(installed + u"/buchstabenfeld.exe"_s), unpacked(Program);
    QVERIFY(program.open(QIODevice::ReadOnly) && unpacked.open(QIODevice::ReadOnly));
    QVERIFY(program.readAll() == unpacked.readAll());

    // For every user: Wine puts the shortcut in the installing user's Start
    // menu all the same.
    QVERIFY(Run(u"msiinfo"_s, {u"export"_s, Package + u".msi"_s, u"Property"_s})
                .contains(QRegularExpression(u"\nALLUSERS\t1\r?\n"_s)));
    const QStringList shortcuts = StartMenuEntries();
    QCOMPARE(shortcuts.size(), 1);
    QFile shortcut(shortcuts.first());
    QVERIFY(shortcut.open(QIODevice::ReadOnly));
    const QByteArray link = shortcut.readAll();
    const QString target = u"Buchstabenfeld\\buchstabenfeld.exe"_s;
    QVERIFY(link.contains(target.toLatin1())
            || link.contains(QByteArray(reinterpret_cast<const char *>(target.utf16()), target.size() * 2)));

    const QStringList entries = OurUninstallEntries();
    QCOMPARE(entries.size(), 1);
    for (const QString &value : {u"\"DisplayVersion\"=\"%1\""_s.arg(Version),
                                 u"\"Publisher\"=\"%1 developers\""_s.arg(Title)})
        QVERIFY2(entries.first().contains(value), qPrintable(entries.first()));
    // The icon beside the entry is the product's, which Windows Installer
    // keeps with its own record of the product.
    QString productIcon;
    const QMap<QString, QString> products =
        RegistryKeys(ExportRegistry(u"HKEY_LOCAL_MACHINE\\Software\\Classes\\Installer\\Products"_s));
    for (const QString &product : products)
        if (product.contains(u"\"ProductName\"=\"%1\""_s.arg(Title)))
            productIcon = QRegularExpression(u"\"ProductIcon\"=\"C:(.+\\.ico)\""_s).match(product).captured(1);
    QFile icon(Prefix + u"/drive_c"_s + productIcon.replace(u"\\\\"_s, u"/"_s));
    QVERIFY2(!productIcon.isEmpty() && icon.open(QIODevice::ReadOnly), qPrintable(icon.fileName()));
    QCOMPARE(icon.read(4), QByteArray("\0\0\1\0", 4));

    QProcess started;
    QVERIFY(Start(started, {}, u"C:\\Program Files\\Buchstabenfeld\\buchstabenfeld.exe"_s));
    QCOMPARE(Outer, FormOuter);
    Xdotool({u"key"_s, u"alt+c"_s});
    QVERIFY(EndedCleanly(started));
}

// The same version installed again, and then a newer one, each leave one
// copy; uninstalling leaves none of the program's files, Start-menu entry
// or registry keys.
void TestWine::msiReplacesAndUninstallsSilently()
{
    const auto install = [this](const QStringList &arguments) {
        int status = -1;
        WineOutput(QStringList{u"msiexec"_s} + arguments + QStringList{u"/qn"_s}, &status);
        return status;
    };
    QCOMPARE(install({u"/i"_s, WindowsPath(Package + u".msi"_s)}), 0);
    QCOMPARE(install({u"/i"_s, WindowsPath(Package + u".msi"_s)}), 0);
    QCOMPARE(OurUninstallEntries().size(), 1);

    // A newer package: the same source but for its version.
    const QVersionNumber current = QVersionNumber::fromString(Version);
    const QString newer = QVersionNumber(current.majorVersion() + 1, 0, 0).toString();
    QFile source(WindowsBuild + u"/buchstabenfeld.wxs"_s), newerSource(Scratch.filePath(u"newer.wxs"_s));
    QVERIFY(source.open(QIODevice::ReadOnly) && newerSource.open(QIODevice::WriteOnly));
    const QByteArray text = source.readAll();
    QVERIFY(text.contains("Version=\"" + Version.toLatin1() + '"'));
    newerSource.write(QByteArray(text).replace("Version=\"" + Version.toLatin1() + '"',
                                               "Version=\"" + newer.toLatin1() + '"'));
    newerSource.close();
    const QString newerPackage = Scratch.filePath(u"newer.msi"_s);
    Run(u"wixl"_s, {u"--arch"_s, u"x64"_s, u"-D"_s, u"SourceDir="_s + WindowsBuild + u"/msi-files"_s, u"-D"_s,
                    u"Win64=yes"_s, u"-o"_s, newerPackage, newerSource.fileName(), WindowsBuild + u"/files.wxs"_s});
    QCOMPARE(install({u"/i"_s, WindowsPath(newerPackage)}), 0);
    const QStringList entries = OurUninstallEntries();
    QCOMPARE(entries.size(), 1);
    QVERIFY2(entries.first().contains(u"\"DisplayVersion\"=\"%1\""_s.arg(newer)), qPrintable(entries.first()));
    QVERIFY(QFile::exists(Prefix + u'/' + Installed + u"/buchstabenfeld.exe"_s));

    QCOMPARE(install({u"/x"_s, WindowsPath(newerPackage)}), 0);
    QVERIFY(!QFileInfo::exists(Prefix + u'/' + Installed));
    QCOMPARE(StartMenuEntries(), QStringList());
    QCOMPARE(OurUninstallEntries(), QStringList());
    for (const QString &key : {u"HKEY_LOCAL_MACHINE\\Software"_s, u"HKEY_CURRENT_USER\\Software"_s}) {
        const QString exported = ExportRegistry(key);
        QVERIFY(exported.contains(u"Microsoft"_s));
        QVERIFY2(!exported.contains(u"Buchstaben"_s, Qt::CaseInsensitive), qPrintable(key));
    }
}

