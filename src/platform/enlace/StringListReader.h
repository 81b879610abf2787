#pragma once
// Line reader of text files: the whole file is read into memory, then walked with First, Next
// and Prior. OpenFile reads instead in streamed mode: the lines are read from the file as the reader
// walks it, so memory does not grow with the file's size (Prior goes back through the offsets of
// the last lines walked, and further back by reading again from the start). Lines end with CR LF, LF or a lone CR; a line break at the very end does not make an
// extra empty line. Text is decoded to UTF-8: valid UTF-8 is UTF-8, anything else Windows-1252,
// unless an encoding is given; a UTF-8 byte-order mark is dropped.

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Encoding.h"

namespace escrita {

class TStringListReader : public TComponent {
  KVT_CLASS(TStringListReader, TComponent)

public:
  explicit TStringListReader(TComponent* prOwner = nullptr);

  // Replace the lines and go to the first one. A file that cannot be read raises Exception.
  void LoadFromFile(const std::string& prFileName, TTextEncoding prEncoding = teAuto);
  void LoadFromStream(std::istream& prStream, TTextEncoding prEncoding = teAuto);
  // Lines of a text already in memory (bytes, decoded by the same rules).
  void LoadFromBytes(std::string_view prBytes, TTextEncoding prEncoding = teAuto);
  void Clear();
  // Streamed mode over a file. The file is read once here to count its lines and find its
  // encoding (by the same rules as LoadFromFile); a UTF-16 file is loaded whole instead. A file
  // that cannot be read raises Exception.
  void OpenFile(const std::string& prFileName, TTextEncoding prEncoding = teAuto);
  // OpenFile for a second walker of the file prOutro has open in streamed mode (the same name and
  // encoding asked for): prOutro's line count and encoding serve, so the file is not read through
  // again to find them. Any other file, one changed since prOutro opened it (another size or time
  // of change), or a reader not streamed, is opened by OpenFile.
  void OpenFileAs(const std::string& prFileName, const TStringListReader& prOutro, TTextEncoding prEncoding = teAuto);
  bool GetStreamed() const { return FArquivo != nullptr; }
  // Bytes of the file and the offset of the current line (streamed mode; 0 otherwise).
  int64_t GetFileSize() const { return FTamanho; }
  int64_t GetPosition() const { return FPos; }
  // Steps on until the current line equals prLinha (or the end); true when found.
  bool SeekLine(const std::string& prLinha);

  // FEof is true when there is no current line: an empty reader, or Next past the last line.
  void First();
  void Next();
  void Prior();  // back one line (not before the first); leaves the end
  bool FEof = true;

  // The current line; "" at the end.
  const std::string& GetStr() const;
  // The line numbered prIndex (0-based); "" out of range. In streamed mode a line other than the
  // current one is found by reading the file from its start.
  const std::string& GetStr(int prIndex) const;
  int GetCount() const { return GetStreamed() ? FQtdLinhas : static_cast<int>(FLinhas.size()); }
  // 0-based number of the current line (GetCount() at the end).
  int GetIndex() const { return FIndex; }
  // The encoding the last load read the bytes with (teUTF8 or the one given / found).
  TTextEncoding Encoding() const { return FEncoding; }

  ~TStringListReader() override;

private:
  struct TArquivoStream;
  // Streamed mode: reads the line at prPos into FAtual; false at the end of the file.
  bool LeLinhaEm(int64_t prPos);
  std::string Decodifica(std::string_view prBytes) const;
  void FechaArquivo();

  std::vector<std::string> FLinhas;
  int FIndex = 0;
  TTextEncoding FEncoding = teUTF8;
  // Streamed mode.
  std::unique_ptr<TArquivoStream> FArquivo;
  // The file open in streamed mode, the encoding asked for and its time of change when opened.
  std::string FNome;
  TTextEncoding FPedida = teAuto;
  int64_t FAlterado = 0;
  int64_t FTamanho = 0;
  int64_t FPos = 0;      // offset of the current line
  int64_t FProxima = 0;  // offset of the line after it
  int64_t FInicio = 0;   // offset of the first line (after a byte-order mark)
  int FQtdLinhas = 0;
  std::deque<int64_t> FAnteriores;  // offsets of the last lines walked, nearest last
  std::string FAtual;
  mutable std::string FAvulsa;
};

}  // namespace escrita
