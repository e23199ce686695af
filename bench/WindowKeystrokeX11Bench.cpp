// A keystroke on an X server of the benchmark's own (Xvfb, started by the benchmark itself), from
// the key event to the end of the paint: the key press and release are sent to the entry field,
// what they posted is delivered (the fill, the layout, the paint of the window and its flush to the
// server) and a round trip to the server waits until it has drawn it. The keys alternate between
// "a", which lists every headword of the dictionary, and Backspace, which empties the list again;
// the dictionary is generated with rows headwords, all beginning with "a".
//
// - XKeystroke/program: the real main window.
// - XKeystroke/list_box: the program's headword list box under a line edit, filled from the engine
//   as the main window fills it, on an index made in memory (the data build stops at 25000 entries,
//   the index holds 30000).
// - XKeystroke/bare_list_view: a line edit and a bare Qt list view of the same rows, font and size,
//   in the same run, filled on each change of the line edit as the program fills its list.
//
// The counters give p50, p99 and the slowest keystroke over the "a" keys (fill_*) and over all keys.

#include "WidgetBench.h"

#include <DataBuild.h>
#include <DataFiles.h>
#include <DesignSupport.h>
#include <DictionaryFixture.h>
#include <Encoding.h>
#include <EntryDisplay.h>
#include <FileSystem.h>
#include <GeneratedDescriptions.h>
#include <HeadwordList.h>
#include <HeadwordListBox.h>
#include <ListNavigation.h>
#include <MainLexU.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

namespace fixture = pelmaro::fixture;

constexpr int KeyPairs = 100;

// The T made for rows by make(T &, rows), once per rows and kept for the rest of the run.
template <class T, class Make> const T &madeOnce(int rows, Make make)
{
    static std::map<int, std::unique_ptr<T>> made;
    auto &m = made[rows];
    if (!m) {
        m = std::make_unique<T>();
        make(*m, rows);
    }
    return *m;
}

// A generated dictionary of the given number of entries, every English headword beginning with "a".
struct Dictionary
{
    fixture::TempDir Dir;
};

const Dictionary &dictionary(int rows)
{
    return madeOnce<Dictionary>(rows, [](Dictionary &d, int count) {
        std::vector<fixture::Entry> entries = fixture::generatedEntries(count, 40);
        for (fixture::Entry &e : entries)
            e.English = "a" + e.English;
        fixture::buildDictionary(d.Dir.path(), entries);
    });
}

void waitExposed(QWidget &w)
{
    while (!w.windowHandle() || !w.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

// One key pressed and released in the field, up to the pixels on the server: microseconds.
double keystroke(QWidget *field, int key, const QString &text)
{
    const auto start = std::chrono::steady_clock::now();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &release);
    QCoreApplication::sendPostedEvents();
    QGuiApplication::sync();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    // What the server sent back in the meantime is read untimed.
    QCoreApplication::processEvents();
    return took.count();
}

double percentile(std::vector<double> sorted, double p)
{
    if (sorted.empty())
        return 0;
    std::sort(sorted.begin(), sorted.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

// Shows the window and types "a" and Backspace in turn into the field, after the same warm-up for
// every case, counting the paints of the list.
void showAndType(benchmark::State &state, QWidget &window, QWidget *field, QAbstractItemView *list, int rows)
{
    pelmaro::bench::PaintCounter paints;
    list->viewport()->installEventFilter(&paints);
    window.show();
    waitExposed(window);
    field->setFocus();
    for (int i = 0; i < 10; ++i) {
        keystroke(field, Qt::Key_A, QStringLiteral("a"));
        keystroke(field, Qt::Key_Backspace, {});
    }
    std::vector<double> fills, all;
    const std::size_t paintsBefore = paints.Paints;
    for (auto _ : state) {
        for (int i = 0; i < KeyPairs; ++i) {
            const double fill = keystroke(field, Qt::Key_A, QStringLiteral("a"));
            fills.push_back(fill);
            all.push_back(fill);
            all.push_back(keystroke(field, Qt::Key_Backspace, {}));
        }
    }
    state.counters["rows"] = rows;
    state.counters["keystrokes"] = static_cast<double>(all.size());
    state.counters["list_paints"] = static_cast<double>(paints.Paints - paintsBefore);
    state.counters["fill_p50_us"] = percentile(fills, 0.50);
    state.counters["fill_p99_us"] = percentile(fills, 0.99);
    state.counters["fill_max_us"] = percentile(fills, 1.0);
    state.counters["p50_us"] = percentile(all, 0.50);
    state.counters["p99_us"] = percentile(all, 0.99);
    state.counters["max_us"] = percentile(all, 1.0);
}

void BM_ProgramKeystroke(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    const Dictionary &d = dictionary(rows);
    std::filesystem::current_path(d.Dir.path());
    const std::string data = d.Dir.path().string() + "/";
    const auto tables = pelrida::computeLetterRanges(
        pelrida::platform::resolvePath(data + std::string(pelrida::EnglishIndexFileName)),
        pelrida::platform::resolvePath(data + std::string(pelrida::GreekIndexFileName)));
    pelrida::PelridaState pelridaState;
    TMainLex::Options options;
    options.Layouts = std::make_unique<pelrida::platform::InProcessKeyboardLayouts>("us,gr");
    options.Letters = pelmaro::LetterStartsOf(tables.English, tables.Greek);
    TMainLex window(pelridaState, std::move(options));
    showAndType(state, window, window.Entry_Text, window.Entries_List, rows);
    if (window.Entries_List->count() != 0)
        state.SkipWithError("the list is not empty after Backspace");
    state.SetLabel("program, " + std::to_string(rows) + " rows");
}

// An index of rows English entries whose headwords all begin with "a".
struct MemoryIndex
{
    pelmaro::DictionaryIndex Index;
    pelmaro::LetterStarts Letters;
};

const MemoryIndex &memoryIndex(int rows)
{
    return madeOnce<MemoryIndex>(rows, [](MemoryIndex &m, int count) {
        const std::vector<fixture::Entry> entries = fixture::generatedEntries(count, 0);
        for (int p = 1; p <= count; ++p) {
            pelmaro::TEnglishIndexEntry &e = m.Index.EnglishIndex[static_cast<std::size_t>(p)];
            e.Id = static_cast<std::uint16_t>(p);
            e.Headword = "a" + entries[static_cast<std::size_t>(p - 1)].English;
            e.Kind = 'L';
            e.MatchStart = 1;
        }
        m.Letters.English.fill(static_cast<std::uint16_t>(count + 1));
        m.Letters.English[0] = 1;
        m.Letters.Greek.fill(1);
    });
}

// The place, font and scrolling of the main window's headword list.
void placeAsTheProgramsList(QListView &list)
{
    list.setGeometry(4, 88, 229, 212);
    list.setFont(pelmaro::forms::DesignFont(QStringLiteral("MS Sans Serif"), 15));
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setTextElideMode(Qt::ElideNone);
}

void fillListBox(HeadwordListBox &list, const pelmaro::HeadwordList &engine, const QString &text)
{
    list.clear();
    if (!text.isEmpty())
        list.AppendPositions(
            engine, engine.FillPositions(pelmaro::TextMode::Start, text.toStdString(), false, false), false);
    if (list.count() > 0)
        list.setCurrentRow(0);
}

void BM_ListBoxKeystroke(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    const MemoryIndex &m = memoryIndex(rows);
    const pelmaro::HeadwordList engine(m.Index, m.Letters);
    QWidget window;
    window.resize(603, 355);
    auto *field = new QLineEdit(&window);
    field->setGeometry(4, 58, 229, 24);
    auto *list = new HeadwordListBox(pelmaro::ListRowHeight, &window);
    placeAsTheProgramsList(*list);
    QObject::connect(field, &QLineEdit::textChanged, list,
                     [&](const QString &text) { fillListBox(*list, engine, text); });
    showAndType(state, window, field, list, rows);
    state.SetLabel("list box, " + std::to_string(rows) + " rows");
}

// The rows of the bare list view: all of them while the field holds text, none while it is empty.
class BareRows : public QAbstractListModel
{
public:
    explicit BareRows(QStringList rows) : rows_(std::move(rows)) {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || !shown_ ? 0 : static_cast<int>(rows_.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return rows_.at(index.row());
    }
    void Show(bool shown)
    {
        beginResetModel();
        shown_ = shown;
        endResetModel();
    }

private:
    QStringList rows_;
    bool shown_ = false;
};

void BM_BareListViewKeystroke(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    QStringList texts;
    for (const fixture::Entry &e : fixture::generatedEntries(rows, 0))
        texts << QString::fromStdString(pelrida::Cp1253ToUtf8("a" + e.English));
    QWidget window;
    window.resize(603, 355);
    auto *field = new QLineEdit(&window);
    field->setGeometry(4, 58, 229, 24);
    auto *list = new QListView(&window);
    placeAsTheProgramsList(*list);
    list->setUniformItemSizes(true);
    BareRows model(texts);
    list->setModel(&model);
    QObject::connect(field, &QLineEdit::textChanged, list, [&](const QString &text) {
        model.Show(!text.isEmpty());
        if (model.rowCount() > 0)
            list->selectionModel()->setCurrentIndex(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
    });
    showAndType(state, window, field, list, rows);
    state.SetLabel("bare list view, " + std::to_string(rows) + " rows");
}

void rowArgs(benchmark::internal::Benchmark *b, std::initializer_list<int> counts)
{
    b->ArgNames({"rows"});
    for (int rows : counts)
        b->Arg(rows);
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_ProgramKeystroke)->Name("XKeystroke/program")->Apply([](auto *b) { rowArgs(b, {1, 17576}); });
BENCHMARK(BM_ListBoxKeystroke)->Name("XKeystroke/list_box")->Apply([](auto *b) {
    rowArgs(b, {1, 17576, 30000});
});
BENCHMARK(BM_BareListViewKeystroke)->Name("XKeystroke/bare_list_view")->Apply([](auto *b) {
    rowArgs(b, {1, 17576, 30000});
});

} // namespace

int main(int argc, char **argv)
{
    // On an X server of its own: the benchmark starts itself again under xvfb-run.
    if (qEnvironmentVariableIsEmpty("PELMARO_BENCH_OWN_X")) {
        qputenv("PELMARO_BENCH_OWN_X", "1");
        std::vector<char *> args = {const_cast<char *>("xvfb-run"), const_cast<char *>("-a"),
                                    const_cast<char *>("-s"), const_cast<char *>("-noreset")};
        args.insert(args.end(), argv, argv + argc);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
        perror("xvfb-run");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    const pelmaro::bench::OwnHome home;
    return pelmaro::bench::RunWidgetBenchmarks(argc, argv);
}
