#include "platform/enlace/StringListReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <istream>
#include <iterator>

#include "platform/rtl/SysUtils.h"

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

namespace StringListReader_ {

// Keeps this many offsets of the lines walked for Prior; further back reads from the start.
constexpr size_t cMaxAnteriores = 4096;
constexpr size_t cTamanhoBloco = 1 << 18;

// The encoding a file is read with: a byte-order mark with valid text is UTF-8; otherwise the one
// asked for, or, when none was, UTF-8 for valid text and Windows-1252 for the rest.
// prValidUtf8 tells whether the bytes are taken as valid UTF-8.
TTextEncoding Codificacao(bool prBom, TTextEncoding prPedida, bool prBytesValidos, bool& prValidUtf8) {
  prValidUtf8 = (prBom || prPedida == teAuto || prPedida == teUTF8) && prBytesValidos;
  if (prBom && prValidUtf8) return teUTF8;
  if (prPedida == teAuto) return prValidUtf8 ? teUTF8 : teWindows1252;
  return prPedida;
}

// The file's time of change (nanoseconds of its clock), 0 when it cannot be read.
int64_t Alterado(const std::string& prNome) {
  std::error_code e;
  const auto t = std::filesystem::last_write_time(prNome, e);
  if (e) return 0;
  return static_cast<int64_t>(t.time_since_epoch().count());
}

}  // namespace StringListReader_

// A file read in blocks: the line at an offset, and the offset after it.
struct TStringListReader::TArquivoStream {
  std::FILE* FArq = nullptr;
  std::string FBloco;
  int64_t FBlocoInicio = 0;
  size_t FBlocoTam = 0;

  ~TArquivoStream() {
    if (FArq) std::fclose(FArq);
  }
  // Opens the file; answers its size. A file that cannot be read raises Exception.
  int64_t Abre(const std::string& prNome) {
    FArq = std::fopen(prNome.c_str(), "rb");
    if (!FArq) throw Exception("Não foi possível abrir o arquivo " + prNome + ".");
    std::fseek(FArq, 0, SEEK_END);
    return std::ftell(FArq);
  }
  bool Carrega(int64_t prPos) {
    if (std::fseek(FArq, static_cast<long>(prPos), SEEK_SET) != 0) return false;
    FBloco.resize(StringListReader_::cTamanhoBloco);
    FBlocoInicio = prPos;
    FBlocoTam = std::fread(FBloco.data(), 1, FBloco.size(), FArq);
    return FBlocoTam > 0;
  }
  // Byte at prPos, or -1 past the end.
  int Byte(int64_t prPos) {
    if (prPos < FBlocoInicio || prPos >= FBlocoInicio + static_cast<int64_t>(FBlocoTam))
      if (!Carrega(prPos)) return -1;
    return static_cast<unsigned char>(FBloco[static_cast<size_t>(prPos - FBlocoInicio)]);
  }
  // The bytes of the line starting at prPos into prLinha; returns the offset of the next line.
  int64_t LeLinha(int64_t prPos, std::string& prLinha) {
    prLinha.clear();
    int64_t p = prPos;
    for (;;) {
      if (Byte(p) < 0) return p;
      const size_t wIni = static_cast<size_t>(p - FBlocoInicio);
      const char* wDados = FBloco.data() + wIni;
      const size_t wResto = FBlocoTam - wIni;
      // The line ends at its first '\r' or '\n', both sought a window at a time (a file of one kind
      // of break is not read to its block's end for the other).
      constexpr size_t cJanela = 512;
      size_t i = 0;
      for (;;) {
        const size_t wTam = std::min(cJanela, wResto - i);
        const char* wJ = wDados + i;
        const void* wLF = std::memchr(wJ, '\n', wTam);
        const size_t wAte = wLF ? static_cast<size_t>(static_cast<const char*>(wLF) - wJ) : wTam;
        const void* wCR = std::memchr(wJ, '\r', wAte);
        const size_t wFim = wCR ? static_cast<size_t>(static_cast<const char*>(wCR) - wJ) : wAte;
        i += wFim;
        if (wFim < wTam || i >= wResto) break;
      }
      prLinha.append(wDados, i);
      p += static_cast<int64_t>(i);
      if (i < wResto) {
        const char c = wDados[i];
        ++p;
        if (c == '\r' && Byte(p) == '\n') ++p;
        return p;
      }
    }
  }
};

TStringListReader::TStringListReader(TComponent* prOwner) : TComponent(prOwner) {}

TStringListReader::~TStringListReader() = default;

void TStringListReader::FechaArquivo() {
  FArquivo.reset();
  FNome.clear();
  FPedida = teAuto;
  FAlterado = 0;
  FTamanho = FPos = FProxima = FInicio = 0;
  FQtdLinhas = 0;
  FAnteriores.clear();
  FAtual.clear();
  FAvulsa.clear();
}

std::string TStringListReader::Decodifica(std::string_view prBytes) const {
  if (FEncoding == teUTF8) return IsValidUtf8(prBytes) ? std::string(prBytes) : DecodeText(prBytes, teUTF8);
  if (FEncoding == teWindows1252) return Win1252ToUtf8(prBytes);
  if (FEncoding == teISO88591) return Latin1ToUtf8(prBytes);
  return DecodeText(prBytes, FEncoding);
}

void TStringListReader::OpenFile(const std::string& prFileName, TTextEncoding prEncoding) {
  Clear();
  auto wArq = std::make_unique<TArquivoStream>();
  const int64_t wTamanho = wArq->Abre(prFileName);
  const int64_t wAlterado = StringListReader_::Alterado(prFileName);
  std::string wInicio;
  for (int64_t i = 0; i < 3 && i < wTamanho; ++i) wInicio.push_back(static_cast<char>(wArq->Byte(i)));
  const bool wBom = HasUtf8Bom(wInicio);
  if (!wBom && prEncoding == teAuto && wInicio.size() >= 2 &&
      (wInicio.substr(0, 2) == "\xFF\xFE" || wInicio.substr(0, 2) == "\xFE\xFF")) {
    // Two-byte text has its line breaks in other bytes: read whole.
    wArq.reset();
    LoadFromFile(prFileName, prEncoding);
    return;
  }
  FInicio = wBom ? 3 : 0;
  // One pass to count the lines and see whether every one is valid UTF-8 (line breaks are the same
  // bytes in every encoding read here, so the file is valid when each line is).
  bool wValido = true;
  int wQtd = 0;
  std::string wLinha;
  for (int64_t p = FInicio; p < wTamanho;) {
    p = wArq->LeLinha(p, wLinha);
    ++wQtd;
    if (wValido && !IsValidUtf8(wLinha)) wValido = false;
  }
  bool wValidUtf8 = false;
  FEncoding = StringListReader_::Codificacao(wBom, prEncoding, wValido, wValidUtf8);
  FArquivo = std::move(wArq);
  FNome = prFileName;
  FPedida = prEncoding;
  FAlterado = wAlterado;
  FTamanho = wTamanho;
  FQtdLinhas = wQtd;
  First();
}

void TStringListReader::OpenFileAs(const std::string& prFileName, const TStringListReader& prOutro,
                                   TTextEncoding prEncoding) {
  if (!prOutro.GetStreamed() || prOutro.FNome != prFileName || prOutro.FPedida != prEncoding) {
    OpenFile(prFileName, prEncoding);
    return;
  }
  // Taken before this reader is cleared (it may be prOutro itself).
  const int64_t wTamanhoOutro = prOutro.FTamanho, wAlteradoOutro = prOutro.FAlterado, wInicio = prOutro.FInicio;
  const TTextEncoding wEncoding = prOutro.FEncoding;
  const int wQtd = prOutro.FQtdLinhas;
  Clear();
  auto wArq = std::make_unique<TArquivoStream>();
  const int64_t wTamanho = wArq->Abre(prFileName);
  const int64_t wAlterado = StringListReader_::Alterado(prFileName);
  if (wTamanho != wTamanhoOutro || wAlterado == 0 || wAlterado != wAlteradoOutro) {
    // Not the bytes the other reader counted: counted again.
    wArq.reset();
    OpenFile(prFileName, prEncoding);
    return;
  }
  FEncoding = wEncoding;
  FInicio = wInicio;
  FQtdLinhas = wQtd;
  FArquivo = std::move(wArq);
  FNome = prFileName;
  FPedida = prEncoding;
  FAlterado = wAlterado;
  FTamanho = wTamanho;
  First();
}

bool TStringListReader::LeLinhaEm(int64_t prPos) {
  FPos = prPos;
  if (prPos >= FTamanho) {
    FProxima = FTamanho;
    FAtual.clear();
    return false;
  }
  // The bytes go straight into the current line, whose room serves line after line: valid UTF-8 is
  // the line as it stands, and only the other encodings are decoded into a new text.
  FProxima = FArquivo->LeLinha(prPos, FAtual);
  if (FEncoding != teUTF8 || !IsValidUtf8(FAtual)) FAtual = Decodifica(FAtual);
  return true;
}

bool TStringListReader::SeekLine(const std::string& prLinha) {
  while (!FEof && GetStr() != prLinha) Next();
  return !FEof;
}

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
    bool wValidUtf8 = false;
    FEncoding = StringListReader_::Codificacao(wBom, prEncoding, IsValidUtf8(wBody), wValidUtf8);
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
  FechaArquivo();
  FLinhas.clear();
  FIndex = 0;
  FEof = true;
}

void TStringListReader::First() {
  FIndex = 0;
  if (GetStreamed()) {
    FAnteriores.clear();
    FEof = !LeLinhaEm(FInicio);
    return;
  }
  FEof = FLinhas.empty();
}

void TStringListReader::Next() {
  if (GetStreamed()) {
    if (FIndex >= GetCount()) return;
    FAnteriores.push_back(FPos);
    if (FAnteriores.size() > StringListReader_::cMaxAnteriores) FAnteriores.pop_front();
    ++FIndex;
    FEof = !LeLinhaEm(FProxima);
    return;
  }
  if (FIndex < GetCount()) ++FIndex;
  FEof = FIndex >= GetCount();
}

void TStringListReader::Prior() {
  if (GetStreamed()) {
    if (FIndex == 0) return;
    if (FAnteriores.empty()) {
      // Further back than the offsets kept: walk again from the first line.
      const int wAlvo = FIndex - 1;
      First();
      while (FIndex < wAlvo) Next();
      return;
    }
    const int64_t wPos = FAnteriores.back();
    FAnteriores.pop_back();
    --FIndex;
    FEof = !LeLinhaEm(wPos);
    return;
  }
  if (FIndex > 0) --FIndex;
  FEof = FIndex >= GetCount();
}

const std::string& TStringListReader::GetStr() const {
  if (GetStreamed()) return FIndex < GetCount() ? FAtual : cVazio;
  return GetStr(FIndex);
}

const std::string& TStringListReader::GetStr(int prIndex) const {
  if (prIndex < 0 || prIndex >= GetCount()) return cVazio;
  if (GetStreamed()) {
    if (prIndex == FIndex) return FAtual;
    std::string wBytes;
    int64_t p = FInicio;
    for (int i = 0; i <= prIndex; ++i) p = FArquivo->LeLinha(p, wBytes);
    FAvulsa = Decodifica(wBytes);
    return FAvulsa;
  }
  return FLinhas[static_cast<size_t>(prIndex)];
}

}  // namespace escrita
