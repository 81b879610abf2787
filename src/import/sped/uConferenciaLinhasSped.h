#pragma once
// The reading of every line of an EFD ICMS/IPI or EFD Contribuições file before any of it is
// imported: the file's frame (each line between bars, no NUL byte, 0000 first, 9999 last, nothing
// after it), no more fields in a document's register than the period's layout gives and every
// numeric and date field of the registers the import reads, by one strict conversion (digits with a
// decimal comma, no sign, within what an amount of the database holds;
// dates ddmmyyyy that exist, a document's dates not after the file's period). A finding names the
// line, the register and the field, and keeps out the document it belongs to (a register of level 2
// of blocks C to 1 with its children), or the whole file for block 0, block 9 and the frame (a line
// cut short, no 9999). A participant (0150) whose CNPJ or CPF disagrees with its check digits is
// the exception in block 0: it is kept out with its 0175 lines, told in one line, and so is every
// document whose register names it in COD_PART (no line of its own). One finding per document is told. Blank lines are skipped here; the
// import skips those that end the file and stops at one before its end.

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace escrita {

// A register code of four characters as one number of its four bytes (two codes are equal when
// their numbers are): the readers compare every line's register with many codes.
inline uint32_t CodigoRegistroSped(std::string_view prRegistro) {
  uint32_t w;
  std::memcpy(&w, prRegistro.data(), 4);
  return w;
}

struct TRecusaLinhaSped {
  int FPrimeira = 0, FUltima = 0;  // the lines kept out (the whole file: 1 to the last)
  std::string FMensagem;
};

class TConferenciaLinhasSped {
public:
  // prLayoutIcms: EFD ICMS/IPI, whose registers are checked by their layout; the other file
  // (EFD Contribuições) only by its frame and the dates of its 0000 line.
  explicit TConferenciaLinhasSped(bool prLayoutIcms) : FLayoutIcms(prLayoutIcms) {}
  // The lines in order, numbered from 1.
  void Linha(int prNumero, const std::string& prTexto);
  // After the last line.
  void Fim();

  bool ArquivoRecusado() const { return FArquivoRecusado; }
  const std::vector<TRecusaLinhaSped>& Recusas() const { return FRecusas; }
  // The line belongs to a document kept out (or to the file refused).
  bool LinhaRecusada(int prNumero) const;
  // The number of the last line that is not blank (the blank lines after it end the file).
  int UltimaLinha() const { return FUltimaLinha; }

  // A blank line (only spaces, tabs or nothing): skipped by the import.
  static bool LinhaEmBranco(const std::string& prTexto);

private:
  // prArquivo: the fault is the file's frame wherever it is (a line cut short).
  void Recusa(int prLinha, const std::string& prRegistro, const std::string& prCampo, const std::string& prMotivo,
              bool prArquivo = false);
  void FechaDocumento(int prUltima);
  // A participant (0150) whose CNPJ or CPF disagrees with its check digits: its line (and its 0175)
  // kept out with one line naming it, and every document naming it kept out with no line of its own.
  void RecusaParticipante(int prLinha, const std::string& prCodigo, const std::string& prCampo,
                          const std::string& prMotivo);
  void RecusaDoParticipante(int prLinha, const std::string& prRegistro);

  bool FLayoutIcms;
  int FUltimaLinha = 0;
  int FPeriodo = 0;  // YYYYMM of the file's start
  int FDataFim = 0;  // yyyymmdd of the file's end
  bool FViu0000 = false, FViu9999 = false, FArquivoRecusado = false;
  std::string FMensagemArquivo;
  // The open document: its first line and register (level 2), refused or not.
  int FInicioDoc = 0;
  std::string FRegistroDoc;
  bool FDocRecusado = false;
  std::string FMensagemDoc;
  std::set<std::string> FParticipantesRecusados;
  bool FParticipanteAberto = false;  // the last line was a participant kept out (or its 0175)
  std::vector<TRecusaLinhaSped> FRecusas;  // in the order of their lines
  // The line being read: its fields (views of it) and its register, kept from line to line.
  std::vector<std::string_view> FCampos;
  std::string FRegistro;
};

}  // namespace escrita
