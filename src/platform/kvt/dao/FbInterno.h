#pragma once
// Internal to the data-access layer: the Firebird OO API helpers (status, statements, message
// buffers and the conversion of column values to and from Variant).

#include <firebird/Interface.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Variant.h"

namespace escrita::fb {

Firebird::IMaster* Master();
Firebird::IUtil* Util();

// Status wrapper that raises FbException; Erro() turns one into the database's message text.
class TStatus {
public:
  TStatus();
  ~TStatus();
  Firebird::ThrowStatusWrapper* operator&() { return &FWrapper; }
  Firebird::ThrowStatusWrapper* Get() { return &FWrapper; }

private:
  Firebird::IStatus* FStatus;
  Firebird::ThrowStatusWrapper FWrapper;
};

std::string MensagemErro(const Firebird::FbException& prErro);
// Whether the error carries that Firebird code.
bool TemCodigoErro(const Firebird::FbException& prErro, intptr_t prCodigo);
// One line for the user: the reason in Portuguese naming the table (prTabela, else the table of the
// message or of the statement; a duplicate key also names the key values), then the database's own
// text. The statement itself is never shown.
std::string MensagemErroBanco(const Firebird::FbException& prErro, const std::string& prSQL = "",
                              const std::string& prTabela = "");
// Raises EDatabaseError with that line.
[[noreturn]] void RelancaErro(const Firebird::FbException& prErro, const std::string& prSQL = "",
                              const std::string& prTabela = "");

// Description of one column of a message (result row or parameters).
struct TColuna {
  std::string Nome;      // alias (result) or field name
  std::string Relacao;   // table of the column, when known
  bool DaRelacao = false;  // the column of Relacao itself under its own name (no expression, no other name)
  unsigned Tipo = 0;     // SQL_* without the null bit
  int SubTipo = 0;
  int Escala = 0;
  unsigned Bytes = 0;
  unsigned CharSet = 0;
  bool Nula = true;
  int Caracteres = 0;    // text columns: characters
  unsigned Offset = 0;
  unsigned NullOffset = 0;
};

std::vector<TColuna> DescreveMensagem(Firebird::IMessageMetadata* prMeta);

// Runs one statement (its names already mapped) in prTra: prAoDescrever receives the result columns
// (none for a statement that returns no rows, which is then executed), prPorLinha each row's buffer.
// Statement, metadata and cursor are released whatever happens; errors raise EDatabaseError with
// the database's message and the statement.
void ExecutaConsulta(Firebird::IAttachment* prAtt, Firebird::ITransaction* prTra, const std::string& prSQL,
                     const std::function<void(const std::vector<TColuna>&)>& prAoDescrever,
                     const std::function<void(const std::vector<TColuna>&, const unsigned char*)>& prPorLinha);

// Reads the value of a column from a message buffer.
Variant LeValor(const TColuna& prCol, const unsigned char* prBuffer, Firebird::IAttachment* prAtt,
                Firebird::ITransaction* prTra);
// Writes a value (already of the column's kind) into a message buffer; Null sets the null flag.
void EscreveValor(const TColuna& prCol, const Variant& prValor, unsigned char* prBuffer,
                  Firebird::IAttachment* prAtt, Firebird::ITransaction* prTra);

// Date conversions between Firebird (days since 17/11/1858) and TDateTime.
double DataFbParaDias(int prDataFb);
int DiasParaDataFb(double prDias);

}  // namespace escrita::fb
