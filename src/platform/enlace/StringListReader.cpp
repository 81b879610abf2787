#include "platform/enlace/StringListReader.h"

#include <istream>
#include <iterator>

namespace escrita {

namespace {

const std::string cVazio;

// Splits at CR LF, LF or a lone CR, handing each line's bytes to prLinha.
template <class TOnLine>
void SplitLines(std::string_view prText, TOnLine prLinha) {
  size_t wStart = 0, i = 0;
  const size_t n = prText.size();
  while (i < n) {
    char c = prText[i];
    if (c == '\r' || c == '\n') {
      prLinha(prText.substr(wStart, i - wStart));
      if (c == '\r' && i + 1 < n && prText[i + 1] == '\n') ++i;
      wStart = ++i;
    } else {
      ++i;
    }
  }
  if (wStart < n) prLinha(prText.substr(wStart));
}

}  // namespace

TStringListReader::TStringListReader(TComponent* prOwner) : TComponent(prOwner) {}

void TStringListReader::LoadFromFile(const std::string& prFileName, TTextEncoding prEncoding) {
  std::string wBytes = ReadFileBytes(prFileName);
  LoadFromBytes(wBytes, prEncoding);
}

void TStringListReader::LoadFromStream(std::istream& prStream, TTextEncoding prEncoding) {
  std::string wBytes((std::istreambuf_iterator<char>(prStream)), std::istreambuf_iterator<char>());
  LoadFromBytes(wBytes, prEncoding);
}

void TStringListReader::LoadFromBytes(std::string_view prBytes, TTextEncoding prEncoding) {
  Clear();
  std::string_view wBody = prBytes;
  const bool wBom = HasUtf8Bom(wBody);
  if (wBom) wBody.remove_prefix(3);
  const bool wUtf16 = !wBom && prEncoding == teAuto && wBody.size() >= 2 &&
                      (wBody.substr(0, 2) == "\xFF\xFE" || wBody.substr(0, 2) == "\xFE\xFF");
  if (wUtf16) {
    std::string wText = DecodeText(prBytes, teAuto);
    SplitLines(wText, [this](std::string_view prLinha) { FLinhas.emplace_back(prLinha); });
    FEncoding = teUTF8;
  } else {
    // The line breaks are the same bytes in every encoding read here, so the file is split
    // first and each line decoded on its own (no second copy of a large file).
    const bool wValidUtf8 = (wBom || prEncoding == teAuto || prEncoding == teUTF8) && IsValidUtf8(wBody);
    if (wBom && wValidUtf8)
      FEncoding = teUTF8;
    else if (prEncoding == teAuto)
      FEncoding = wValidUtf8 ? teUTF8 : teWindows1252;
    else
      FEncoding = prEncoding;
    const bool wCopia = FEncoding == teUTF8 && wValidUtf8;
    SplitLines(wBody, [this, wCopia](std::string_view prLinha) {
      if (wCopia)
        FLinhas.emplace_back(prLinha);
      else if (FEncoding == teWindows1252)
        FLinhas.push_back(Win1252ToUtf8(prLinha));
      else if (FEncoding == teISO88591)
        FLinhas.push_back(Latin1ToUtf8(prLinha));
      else
        FLinhas.push_back(DecodeText(prLinha, teUTF8));
    });
  }
  First();
}

void TStringListReader::Clear() {
  FLinhas.clear();
  FIndex = 0;
  FEof = true;
}

void TStringListReader::First() {
  FIndex = 0;
  FEof = FLinhas.empty();
}

void TStringListReader::Next() {
  if (FIndex < GetCount()) ++FIndex;
  FEof = FIndex >= GetCount();
}

void TStringListReader::Prior() {
  if (FIndex > 0) --FIndex;
  FEof = FIndex >= GetCount();
}

const std::string& TStringListReader::GetStr() const { return GetStr(FIndex); }

const std::string& TStringListReader::GetStr(int prIndex) const {
  if (prIndex < 0 || prIndex >= GetCount()) return cVazio;
  return FLinhas[static_cast<size_t>(prIndex)];
}

}  // namespace escrita
