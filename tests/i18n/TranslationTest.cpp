// The English translation: every text of the sources is in it, finished, and compiled into the
// program as written.
#include <algorithm>
#include <cctype>
#include <compare>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

const QString SourceDir = QStringLiteral(GAMMON_SOURCE_DIR);
const QString TranslationFile = SourceDir + QStringLiteral("/translations/gammon_en.ts");
// The folders whose code makes up the program.
const QStringList ProgramFolders = {QStringLiteral("app"), QStringLiteral("windows"),
    QStringLiteral("session"), QStringLiteral("store"), QStringLiteral("view"),
    QStringLiteral("platform"), QStringLiteral("game"), QStringLiteral("ai")};

// What tells one translated text from another.
struct MessageKey {
    std::string context;
    std::string source;
    std::string comment;

    auto operator<=>(const MessageKey&) const = default;
};

void PrintTo(const MessageKey& key, std::ostream* out)
{
    *out << key.context << " / \"" << key.source << '"';
    if (!key.comment.empty())
        *out << " (" << key.comment << ')';
}

struct Message {
    MessageKey key;
    // The translation's type attribute: empty when finished.
    std::string type;
    // One form, or a numerus message's forms.
    std::vector<std::string> translations;
};

struct TsFile {
    std::string language;
    std::string sourceLanguage;
    std::vector<Message> messages;
    std::string error;
};

// Reads a Qt Linguist file; error says what was wrong with its XML, if anything.
TsFile ReadTs(const QString& path)
{
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = "cannot open " + path.toStdString();
        return ts;
    }
    QXmlStreamReader xml(&file);
    std::string context;
    Message* message = nullptr;
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"message")
            message = nullptr;
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == u"TS") {
            ts.language
                = xml.attributes().value(QStringLiteral("language")).toString().toStdString();
            ts.sourceLanguage
                = xml.attributes().value(QStringLiteral("sourcelanguage")).toString().toStdString();
        } else if (name == u"name" && !message) {
            context = xml.readElementText().toStdString();
        } else if (name == u"message") {
            ts.messages.push_back({{context, "", ""}, "", {}});
            message = &ts.messages.back();
            numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
        } else if (message && name == u"source") {
            message->key.source = xml.readElementText().toStdString();
        } else if (message && name == u"comment") {
            message->key.comment = xml.readElementText().toStdString();
        } else if (message && name == u"translation") {
            message->type = xml.attributes().value(QStringLiteral("type")).toString().toStdString();
            // A numerus message holds its forms as children; a plain one, its text.
            if (!numerus)
                message->translations.push_back(xml.readElementText().toStdString());
        } else if (message && name == u"numerusform") {
            message->translations.push_back(xml.readElementText().toStdString());
        }
    }
    if (xml.hasError())
        ts.error = xml.errorString().toStdString();
    return ts;
}

std::set<MessageKey> Keys(const TsFile& ts)
{
    std::set<MessageKey> keys;
    for (const Message& message : ts.messages)
        keys.insert(message.key);
    return keys;
}

// The placeholders %1..%99 a text uses, so that no argument is lost or made up in translation.
std::multiset<std::string> Placeholders(const std::string& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%L?[1-9][0-9]?"));
    std::multiset<std::string> found;
    auto matches = placeholder.globalMatch(QString::fromStdString(text));
    while (matches.hasNext())
        found.insert(matches.next().captured().remove(u'L').toStdString());
    return found;
}

// Runs lupdate over the program's folders into a fresh file, as the update target would;
// warnings holds what it complained about.
struct Extracted {
    TsFile ts;
    std::string warnings;
};

Extracted ExtractFromSources()
{
    Extracted result;
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        result.ts.error = "no temporary folder";
        return result;
    }
    const QString output = scratch.filePath(QStringLiteral("extracted.ts"));
    QStringList arguments;
    for (const QString& folder : ProgramFolders)
        arguments << SourceDir + u'/' + folder;
    arguments << QStringLiteral("-I") << SourceDir << QStringLiteral("-locations")
              << QStringLiteral("none") << QStringLiteral("-ts") << output;
    QProcess lupdate;
    lupdate.start(QStringLiteral(GAMMON_LUPDATE), arguments);
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0) {
        result.ts.error = "lupdate failed: " + lupdate.readAllStandardError().toStdString();
        return result;
    }
    result.warnings = lupdate.readAllStandardError().toStdString();
    result.ts = ReadTs(output);
    return result;
}

// C++ string literals (with their prefixes, raw ones included) of a source file, literals
// written next to each other joined as the compiler joins them; comments and character
// literals skipped. Escapes other than \\, \", \' and \n, \t stay as written.
std::vector<std::pair<int, std::string>> StringLiterals(const std::string& code)
{
    std::vector<std::pair<int, std::string>> literals;
    int line = 1;
    // Whether the last token was a string literal, so that the next one continues it.
    bool joining = false;
    size_t i = 0;
    // Moves i to `to` (the end for npos), counting lines.
    auto advance = [&](size_t to) {
        for (; i < to && i < code.size(); ++i)
            if (code[i] == '\n')
                ++line;
    };
    while (i < code.size()) {
        const char c = code[i];
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            advance(code.find('\n', i));
        } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            const size_t close = code.find("*/", i + 2);
            advance(close == std::string::npos ? close : close + 2);
        } else if (c == 'R' && i + 1 < code.size() && code[i + 1] == '"') {
            const size_t open = code.find('(', i + 2);
            const std::string end = ')' + code.substr(i + 2, open - i - 2) + '"';
            const size_t close = code.find(end, open);
            if (open == std::string::npos || close == std::string::npos)
                break;
            const std::string text = code.substr(open + 1, close - open - 1);
            if (joining)
                literals.back().second += text;
            else
                literals.emplace_back(line, text);
            joining = true;
            advance(close + end.size());
        } else if (c == '"') {
            std::string text;
            ++i;
            while (i < code.size() && code[i] != '"') {
                if (code[i] == '\\' && i + 1 < code.size()) {
                    const char escaped = code[i + 1];
                    text += escaped == 'n' ? std::string("\n")
                        : escaped == 't'   ? std::string("\t")
                        : escaped == '\\' || escaped == '"' || escaped == '\''
                        ? std::string(1, escaped)
                        : std::string {'\\', escaped};
                    i += 2;
                } else {
                    advance(i + 1);
                    text += code[i - 1];
                }
            }
            ++i;
            if (joining)
                literals.back().second += text;
            else
                literals.emplace_back(line, text);
            joining = true;
        } else if (c == '\'') {
            // A digit separator inside a number, or a character literal.
            size_t start = i;
            while (start > 0 && (std::isalnum(static_cast<unsigned char>(code[start - 1]))))
                --start;
            if (start < i && std::isdigit(static_cast<unsigned char>(code[start]))) {
                ++i;
            } else {
                ++i;
                while (i < code.size() && code[i] != '\'')
                    i += code[i] == '\\' ? 2 : 1;
                ++i;
            }
            joining = false;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c))) {
                // A prefix (u8, u, U, L) glued to the next literal doesn't end the joining.
                const bool prefix = (c == 'u' || c == 'U' || c == 'L' || c == '8')
                    && i + 1 < code.size() && (code[i + 1] == '"' || code[i + 1] == '8');
                if (!prefix)
                    joining = false;
            }
            advance(i + 1);
        }
    }
    return literals;
}

bool IsAscii(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

TEST(Translation, EveryEntryHasAFinishedTranslation)
{
    const TsFile ts = ReadTs(TranslationFile);
    ASSERT_EQ(ts.error, "");
    EXPECT_EQ(ts.language, "en");
    EXPECT_EQ(ts.sourceLanguage, "ru_RU");
    ASSERT_FALSE(ts.messages.empty());
    std::set<MessageKey> seen;
    for (const Message& message : ts.messages) {
        SCOPED_TRACE(testing::PrintToString(message.key));
        EXPECT_TRUE(seen.insert(message.key).second) << "listed twice";
        // "unfinished", "vanished" or "obsolete": not to be shown, or no longer in the code.
        EXPECT_EQ(message.type, "");
        EXPECT_FALSE(message.translations.empty());
        for (const std::string& translation : message.translations) {
            EXPECT_NE(QString::fromStdString(translation).trimmed(), QString());
            EXPECT_EQ(Placeholders(translation), Placeholders(message.key.source));
        }
    }
}

// A text added to the code with tr() or translate() but not to the file would be shown in
// Russian to everyone; one removed from the code would linger in the file.
TEST(Translation, HoldsExactlyTheTextsOfTheSources)
{
    const Extracted extracted = ExtractFromSources();
    ASSERT_EQ(extracted.ts.error, "");
    // lupdate warns of a tr() in a class without Q_OBJECT, whose texts the program would look
    // up under another context than the file's, and of classes it can't place.
    EXPECT_EQ(extracted.warnings, "");
    ASSERT_FALSE(extracted.ts.messages.empty());

    const TsFile committed = ReadTs(TranslationFile);
    ASSERT_EQ(committed.error, "");
    const std::set<MessageKey> inCode = Keys(extracted.ts);
    const std::set<MessageKey> inFile = Keys(committed);
    std::vector<MessageKey> missing;
    std::vector<MessageKey> stale;
    std::set_difference(
        inCode.begin(), inCode.end(), inFile.begin(), inFile.end(), std::back_inserter(missing));
    std::set_difference(
        inFile.begin(), inFile.end(), inCode.begin(), inCode.end(), std::back_inserter(stale));
    EXPECT_EQ(missing, std::vector<MessageKey>())
        << "run: cmake --build build --target update_translations, then translate";
    EXPECT_EQ(stale, std::vector<MessageKey>());
}

// Every Russian text of the program reaches the user through the translation; a literal that
// bypasses tr() would stay Russian in English.
TEST(Translation, NoRussianTextBypassesTheTranslation)
{
    const Extracted extracted = ExtractFromSources();
    ASSERT_EQ(extracted.ts.error, "");
    std::set<std::string> translated;
    for (const Message& message : extracted.ts.messages)
        translated.insert(message.key.source);

    std::vector<std::string> bypassing;
    int scanned = 0;
    for (const QString& folder : ProgramFolders) {
        QDirIterator files(SourceDir + u'/' + folder,
            {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
            QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++scanned;
            for (const auto& [line, text] : StringLiterals(file.readAll().toStdString()))
                if (!IsAscii(text) && !translated.count(text))
                    bypassing.push_back(QDir(SourceDir).relativeFilePath(path).toStdString() + ':'
                        + std::to_string(line) + " \"" + text + '"');
        }
    }
    EXPECT_GT(scanned, 0);
    EXPECT_EQ(bypassing, std::vector<std::string>());
}

TEST(Translation, SourceScannerFindsEveryLiteral)
{
    const std::string code = "// \"Нет\" in a comment\n"
                             "/* \"Нет\" */ auto a = tr(\"Да\");\n"
                             "auto b = QStringLiteral(\"раз\" \"два\");\n"
                             "char c = '\"'; int d = 1'000'000; auto e = u'/';\n"
                             "auto f = u8\"три\" /* x */ \"четыре\";\n"
                             "auto g = R\"x(пять \"шесть\")x\"; auto h = \"\\\"семь\\\"\";\n";
    const std::vector<std::pair<int, std::string>> expected
        = {{2, "Да"}, {3, "раздва"}, {5, "тричетыре"}, {6, "пять \"шесть\""}, {6, "\"семь\""}};
    EXPECT_EQ(StringLiterals(code), expected);
}

// The program loads the compiled file, not the .ts: both must say the same.
TEST(Translation, CompiledIntoTheProgramAsWritten)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/gammon_en.qm")));
    const TsFile ts = ReadTs(TranslationFile);
    ASSERT_EQ(ts.error, "");
    for (const Message& message : ts.messages) {
        SCOPED_TRACE(testing::PrintToString(message.key));
        if (message.translations.empty()) {
            ADD_FAILURE() << "no translation";
            continue;
        }
        const std::string& comment = message.key.comment;
        EXPECT_EQ(translator
                      .translate(message.key.context.c_str(), message.key.source.c_str(),
                          comment.empty() ? nullptr : comment.c_str(), 1)
                      .toStdString(),
            message.translations.front());
    }
}

}
