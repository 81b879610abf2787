#pragma once
// Cancellation and voiding of imported documents: the application server's cancellation of a
// session's exits with its report, the extra list of cancelled and voided documents read from a
// text file, and, when an import is confirmed, the stored entries of the cancelled documents marked
// cancelled with what depends on them removed.

#include <memory>
#include <string>
#include <vector>

#include "core/uYKTypes.h"

namespace escrita {

class TClientDataSet;
class TComponent;
class TDAOFactory;
class TInconsistencias_KVT;
class TStringList;

// Asks the server to cancel or void the session's exits and answers its report (sorted, each line
// once); the session's rows of OKA_INCON_TMOVSAI are deleted afterwards.
std::unique_ptr<TStringList> CancelarInutilizarLancamentosBD(TComponent* prOwner, TTImportacaoNFe prTipoImp,
                                                             int prSessao, int prCodEmp, int prSessaoLanCanc,
                                                             int prSessaoLanInut);

// The file of extra cancellations and voidings, in the program folder.
std::string GetArquivoCancInut();

// Appends one row per "<canc>" or "<inut>" block of the file (only when the marker of
// ExisteFiscalIni is there and the file exists) to prCdsCanceladas, which has the fields BDSESSAO,
// BDCHAVENFE, BDMODELO, BDSERIE, BDNUMDOCINI and BDNUMDOCFIM. The whole file is read first: a value
// that is not a whole number where one is expected raises naming the file and the line, and no row
// is appended.
void CarregaLancamentoCancInut(int prSessao, TDAOFactory* prCdsCanceladas);
// The same into an importer's own list of cancelled documents.
void CarregaLancamentoCancInut(int prSessao, TClientDataSet* prCdsCanceladas);

// Rows of the review objects are the stored entries the import found cancelled (BDCODEMP,
// BDCHAVE, BDDATACANC, optionally BDIDPULVO). Each entry is checked against the period lock of its
// cancellation month: a locked one is left as stored and reported (attention) in
// prInconsistencias_KVT; the statements of each other entry run in one transaction: the header is
// marked cancelled and the entry loses what the registry of document trees says a cancelled
// document loses (every link row, with the posting or E115 value it ties, and the Simples Nacional
// rows) and its payroll INSS notes with their links (but a note the payroll product already paid),
// then its installments and, as before, the rows of its kind named here. A handled row is deleted
// from its object; an object held only in memory is emptied.
class TProcessosAuxiliaresImportacaoNFE {
public:
  TProcessosAuxiliaresImportacaoNFE() = delete;
  // Objects captioned "Lançamentos de saída cancelados" and "Lançamentos de entrada cancelados".
  static void AtualizaLancamentosCancelamentos(TComponent* prSelf, const std::vector<TDAOFactory*>& prListaDAO,
                                               bool prZeraNFCancelada, TInconsistencias_KVT* prInconsistencias_KVT,
                                               TStringList* prLogAdicional);
};

class TProcessosAuxiliaresImportacaoNFSE {
public:
  TProcessosAuxiliaresImportacaoNFSE() = delete;
  // Objects captioned "Lançamentos de serviço cancelados".
  static void AtualizaLancamentosCancelamentos(TComponent* prSelf, const std::vector<TDAOFactory*>& prListaDAO,
                                               bool prZeraNFCancelada, TInconsistencias_KVT* prInconsistencias_KVT);
};

}  // namespace escrita
