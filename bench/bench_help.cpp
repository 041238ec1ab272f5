// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the help viewer on books at its caps: the time from asking for a book until its
// first topic is laid out and drawn, and the memory a book of repeated large pictures takes.
#include "help/help_window.h"
#include "samples.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <unistd.h>

namespace {

constexpr int Rounds = 3;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Resident memory of this process now, in MiB.
double rssMiB()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

} // namespace

class BenchHelp : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Opens the book in a shown window and draws it, as many rounds as asked, with a row. A topic
    // beyond the caps is shown as such (shown false).
    void timeFirstTopic(const char *measure, const QString &name, const QByteArray &book, bool shown = false)
    {
        writeFile(m_dir.filePath(name), book);
        Samples samples;
        for (int round = 0; round < Rounds; ++round) {
            help::HelpWindow window;
            window.show();
            QApplication::processEvents();
            samples.time([&] {
                window.openBook(name, {m_dir.path()});
                window.grab();
            });
            const QString text = window.findChild<QTextBrowser *>("topicView")->toPlainText();
            if (text.contains("too long to show") == shown)
                qFatal("%s: the topic is %s", measure, shown ? "not shown" : "shown");
        }
        samples.row(measure, 1000);
    }

private Q_SLOTS:
    void hundredThousandLinks()
    {
        QByteArray book = "# Links\n";
        for (int i = 0; i < 100000; ++i)
            book += "[l](#links) ";
        timeFirstTopic("help: a 1.2 MB topic of 100,000 links, first topic drawn", "Links.hlp", book);
    }

    void oneLineOfFourMiB()
    {
        QByteArray book = "# Line\n" + QByteArray(4 * 1024 * 1024 - 16, 'a') + "\n";
        timeFirstTopic("help: one 4 MiB line, first topic drawn", "Line.hlp", book);
        timeFirstTopic("help: one 4 MiB heading line, first topic drawn", "Heading.hlp",
                       "# Heading\n# " + QByteArray(4 * 1024 * 1024 - 32, ' ') + "x\n");
    }

    void manyTopics()
    {
        QByteArray book;
        for (int i = 0; i < 300000; ++i)
            book += "# T" + QByteArray::number(i) + "\n";
        timeFirstTopic("help: 300,000 one-line topics, first topic drawn", "Topics.hlp", book, true);
    }

    void fourMiBOfProse()
    {
        QByteArray paragraph;
        for (int i = 0; i < 12; ++i)
            paragraph += "The keys show the export font's glyphs, in upper or lower case. ";
        QByteArray book = "# Prose\n";
        while (book.size() < 4 * 1024 * 1024 - paragraph.size() - 2)
            book += paragraph + "\n\n";
        timeFirstTopic("help: a 4 MiB topic of prose, first topic drawn", "Prose.hlp", book);
    }

    // The largest topics still shown: at the length cap, and at the cap on marked-up parts
    // in the forms that cost most (one paragraph of links in a long line, a list, a table).
    void topicsAtTheCaps()
    {
        QByteArray prose = "# Prose\n";
        for (int i = 0; prose.size() < help::HelpBook::maxTopicLength - 200; ++i)
            prose += "The keys show the export font's glyphs, " + QByteArray(i % 4 ? "in upper" : "*in upper*")
                + " or lower case.\n\n";
        timeFirstTopic("help: a topic at the length cap (prose), first topic drawn", "CapProse.hlp", prose, true);
        timeFirstTopic("help: a topic at the length cap (one line), first topic drawn", "CapLine.hlp",
                       "# Line\n" + QByteArray(help::HelpBook::maxTopicLength - 16, 'a') + "\n", true);
        const int parts = help::HelpBook::maxTopicLinks - 10;
        QByteArray links = "# Links\n";
        for (int i = 0; i < parts; ++i)
            links += QByteArray(help::HelpBook::maxTopicLength / parts - 24, 'a') + " [l](#links) ";
        timeFirstTopic("help: a topic at the links cap, in one long paragraph, first topic drawn", "CapLinks.hlp",
                       links, true);
        QByteArray list = "# List\n";
        for (int i = 0; i < parts; ++i)
            list += "- x\n";
        timeFirstTopic("help: a topic at the links cap, a list, first topic drawn", "CapList.hlp", list, true);
        QByteArray table = "# Table\n|a|b|c|d|\n|-|-|-|-|\n";
        for (int i = 0; i < parts / 5 - 2; ++i)
            table += "|x|y|z|w|\n";
        timeFirstTopic("help: a topic at the links cap, a table, first topic drawn", "CapTable.hlp", table, true);
    }

    // Books of pictures that decode large: the resident memory the shown topic adds.
    void pictureBombs()
    {
        QImage large(5000, 5000, QImage::Format_Mono);
        large.fill(0);
        QByteArray one = "# Bomb\n";
        for (int i = 0; i < 60; ++i)
            one += "![p](bomb.png?" + QByteArray::number(i) + ")\n";
        QImage within(2000, 2000, QImage::Format_Mono);
        within.fill(1);
        QByteArray many = "# Pictures\n";
        for (int i = 0; i < 20; ++i) {
            const QByteArray name = "picture" + QByteArray::number(i) + ".png";
            if (!within.save(m_dir.filePath(QString::fromLatin1(name)), "PNG"))
                qFatal("cannot write a picture");
            for (int j = 0; j < 3; ++j)
                many += "![p](" + name + "?" + QByteArray::number(j) + ")\n";
        }
        if (!large.save(m_dir.filePath("bomb.png"), "PNG"))
            qFatal("cannot write the picture");
        writeFile(m_dir.filePath("Bomb.hlp"), one);
        writeFile(m_dir.filePath("Many.hlp"), many);
        // Memory first, before other windows leave freed memory for these to take.
        for (const auto &[measure, name] :
             {std::pair{"help: sixty addresses of a 5000 x 5000 picture, memory the topic adds", "Bomb.hlp"},
              std::pair{"help: twenty 2000 x 2000 pictures, three addresses each, memory the topic adds",
                        "Many.hlp"}}) {
            const double before = rssMiB();
            help::HelpWindow window;
            window.show();
            window.openBook(QString::fromLatin1(name), {m_dir.path()});
            window.grab();
            const double added = rssMiB() - before;
            std::printf("ROW\t%s\t%.1f MiB\t< 100 MiB\t%s\n", measure, added, added < 100 ? "met" : "MISSED");
            std::fflush(stdout);
        }
        timeFirstTopic("help: sixty addresses of a 5000 x 5000 picture, first topic drawn", "Bomb.hlp", one, true);
        timeFirstTopic("help: twenty 2000 x 2000 pictures, three addresses each, first topic drawn", "Many.hlp", many,
                       true);
    }
};

QTEST_MAIN(BenchHelp)
#include "bench_help.moc"
