// pelmaro-databuild: the developer data build from the command line. Builds the dictionary's data
// files from an authoring text into <output folder>/data, and optionally writes the source of the
// letter tables that describe the index files it built.

#include <DataBuild.h>
#include <DataFiles.h>
#include <RichText.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace {

int usage()
{
    std::cerr << "usage: pelmaro-databuild [--letter-ranges <file.cpp>] <authoring text> <output folder>\n"
                 "  Writes <output folder>/data/PelmaroI.tbo, PelmaroHI.tbo and Pelmaro.tbo with their\n"
                 "  unscrambled copies PelmaroI_un.tbo, PelmaroHI_un.tbo and Pelmaro_un.tbo.\n"
                 "  --letter-ranges writes the letter tables of the new index files as C++ source.\n";
    return 2;
}

// Writes content to path unless the file already holds exactly that, so an unchanged table does
// not make the library build again.
void writeIfChanged(const std::string &path, const std::string &content)
{
    const auto old = pelrida::readWholeFile(path);
    if (old && *old == content)
        return;
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw pelrida::DataBuildError("cannot create " + path);
    const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    if (std::fclose(f) != 0 || !written)
        throw pelrida::DataBuildError("cannot write " + path);
}

} // namespace

int main(int argc, char **argv)
{
    std::string letterRangesFile;
    std::string source;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--letter-ranges" && i + 1 < argc)
            letterRangesFile = argv[++i];
        else if (arg == "-h" || arg == "--help")
            return usage();
        else if (source.empty())
            source = arg;
        else if (folder.empty())
            folder = arg;
        else
            return usage();
    }
    if (source.empty() || folder.empty())
        return usage();

    try {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(folder) / "data", error);
        if (error)
            throw pelrida::DataBuildError("cannot create " + folder + "/data: " + error.message());
        const auto plainText = [](std::string_view rtf) { return pelrida::rtf::PlainTextOfRtf(rtf); };
        const auto showMessage = [](const std::string &message) { std::cout << message << '\n'; };
        pelrida::RunDataBuild(source, folder, plainText, showMessage);
        if (!letterRangesFile.empty()) {
            const std::string data = folder + "/data/";
            const auto tables =
                pelrida::computeLetterRanges(data + std::string(pelrida::EnglishIndexFileName.substr(5)),
                                             data + std::string(pelrida::GreekIndexFileName.substr(5)));
            writeIfChanged(letterRangesFile, pelrida::letterRangesSource(tables));
        }
    } catch (const std::exception &e) {
        std::cerr << "pelmaro-databuild: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
