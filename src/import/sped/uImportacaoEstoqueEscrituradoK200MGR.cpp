// The K200 stock file import: see the header.

#include "import/sped/uImportacaoEstoqueEscrituradoK200MGR.h"

#include "import/stock/uBlocoKDBMGR.h"
#include "import/stock/uImportacaoBlocoK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoEstoqueEscrituradoK200MGR_ {

// Turns a comma-separated stock file into staged K200 rows and opens them for review. Execute runs
// the base step, rebuilds the record objects through CriaDAONodos, registers the session list,
// checks line by line and hands the good ones to one reused TImportacaoK200. It then commits and
// calls ChamaProcessoTreeView, which counts the session's rows before opening the screen. The
// parsing helpers answer with false or a fallback instead of throwing, so a bad line costs a
// message and not the run. An exception discards the session and goes on to the caller.
const char* const cTelaRevisaoK200 = "TfrImportacaoSpedTreeView";
const char* const cTituloK200 = "Estoque escriturado K200";
// Execute reads fields 0 to 6 by index, so a shorter line must be refused before c[2] to c[6] are
// touched; further fields are ignored.
constexpr int cCamposK200 = 7;

// The fields of a line split at commas (an empty field kept, the last one too).
std::vector<std::string> CamposVirgula(const std::string& prLinha) {
  std::vector<std::string> w;
  // The loop ends after storing the text behind the last comma, so the result holds at least one
  // element even for an empty line: "a,,b" gives three fields, "" gives one.
  for (size_t i = 0, j;; i = j + 1) {
    j = prLinha.find(',', i);
    w.push_back(prLinha.substr(i, j == std::string::npos ? std::string::npos : j - i));
    if (j == std::string::npos) break;
  }
  return w;
}

// A YYYYMMDD text as a date; false when it is not one.
bool DataAAAAMMDD(const std::string& prTexto, TDateTime& prData) {
  // Length and digits are checked first, so the std::stoi calls below cannot throw. "20240230"
  // passes this test and is refused by TryEncodeDate.
  if (prTexto.size() != 8 || prTexto.find_first_not_of("0123456789") != std::string::npos) return false;
  return TryEncodeDate(std::stoi(prTexto.substr(0, 4)), std::stoi(prTexto.substr(4, 2)), std::stoi(prTexto.substr(6, 2)),
                       prData);
}

// A whole number of a field; prPadrao when blank or not a number.
int InteiroK200(const std::string& prTexto, int prPadrao) {
  const std::string t = Trim(prTexto);
  // Nine digits is the longest text accepted, since 999999999 still fits an int and ten digits may
  // not. A sign is no digit, so "-1" gives prPadrao as well.
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 9) return prPadrao;
  return std::stoi(t);
}

// A quantity of the file: a decimal comma or point, no thousands separator.
bool QuantidadeK200(const std::string& prTexto, Currency& prValor) {
  std::string t = Trim(prTexto);
  // A point is taken as the decimal mark when the text has no comma: "12.5" becomes "12,5". A text
  // with a comma goes to the parser as it stands.
  if (t.find(',') == std::string::npos) t = StringReplace(t, ".", ",", {rfReplaceAll});
  return Currency::TryParse(t, prValor);
}

}  // namespace uImportacaoEstoqueEscrituradoK200MGR_

using namespace uImportacaoEstoqueEscrituradoK200MGR_;

TImportacaoEstoqueEscrituradoK200MGR::~TImportacaoEstoqueEscrituradoK200MGR() { Libera(); }

TImportacaoEstoqueEscrituradoK200MGR* TImportacaoEstoqueEscrituradoK200MGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoEstoqueEscrituradoK200MGR(prOwner);
  w->Inicializa();
  return w;
}

bool TImportacaoEstoqueEscrituradoK200MGR::Inicializa() {
  const bool w = TImportacao_EmpresaDataIniFim_Torvane_MGR::Inicializa();
  // The pointers are cleared without a delete, which suits an object just created; Libera is the
  // method that frees them.
  FObjListaDAOConsulta = nullptr;
  FImportacaoLancamentoK200 = nullptr;
  FParticipanteDAO = nullptr;
  return w;
}

// Safe to run repeatedly, as each pointer is nulled after its delete; the destructor and
// CriaDAONodos both rely on that. The participant query goes after the K200 record it was handed
// to.
void TImportacaoEstoqueEscrituradoK200MGR::Libera() {
  delete FObjListaDAOConsulta;
  FObjListaDAOConsulta = nullptr;
  delete FImportacaoLancamentoK200;
  FImportacaoLancamentoK200 = nullptr;
  delete FParticipanteDAO;
  FParticipanteDAO = nullptr;
}

void TImportacaoEstoqueEscrituradoK200MGR::CriaDAONodos() {
  // A second run on the same manager starts from new objects; those of the previous run are freed
  // here.
  Libera();
  FObjListaDAOConsulta = new TObjListaDAOConsulta(nullptr);
  // The registry of participants, whose name and CNPJ/CPF a row of a known participant takes.
  FParticipanteDAO = TSQLMGR::CreateMgr(nullptr);
  FParticipanteDAO->CommandText("SELECT BDCODTER, BDNOMETER, BDCGCTER FROM TTERCEIRO");
  FImportacaoLancamentoK200 = new TImportacaoK200(nullptr);
  FImportacaoLancamentoK200->SetDAOTerceiro(FParticipanteDAO);
  TOKA_EMP_TMOVK200MGR* wK200 = FImportacaoLancamentoK200->GetOKA_EMP_TMOVK200();
  wK200->SetDescricaoTreeViewImportacao("K200 - Estoque escriturado");
  FObjListaDAOConsulta->Add(wK200);
  // Both lists may still point to the record just freed, so they are emptied before anything is
  // added to them again.
  FListaDAO.clear();
  FListaSessao.clear();
  SetListaDAOInconsistencias();
  SetListaDAODependentes();
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CriaDAONodos();
}

// Appends without clearing, so it counts on CriaDAONodos having emptied FListaSessao first; a
// second call alone would list the same record twice.
void TImportacaoEstoqueEscrituradoK200MGR::SetListaSessaoDAO() {
  if (FImportacaoLancamentoK200) FListaSessao.push_back(FImportacaoLancamentoK200->GetOKA_EMP_TMOVK200());
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetListaSessaoDAO();
}

void TImportacaoEstoqueEscrituradoK200MGR::Execute() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Execute();
  CriaDAONodos();
  SetListaSessaoDAO();
  SetCriaBarra(nullptr, 3);
  if (FStatus) FStatus->setPrimaryStatusLabel("Extraindo dados do K200, aguarde...");
  const int wTotal = FSLArquivo.GetCount();
  try {
    int wLidas = 0;
    for (FSLArquivo.First(); !FSLArquivo.FEof && !Cancelado(); FSLArquivo.Next()) {
      // Counted before any skip, so the number in a message is the line's position in the file,
      // blank and ignored lines included.
      ++wLidas;
      const std::vector<std::string> c = CamposVirgula(FSLArquivo.GetStr());
      const std::string wData = Trim(StringReplace(c[0], "\"", "", {rfReplaceAll}));
      // A line with no comma or with a blank date is passed over without a message; c[0] exists by
      // the way CamposVirgula splits.
      if (c.size() < 2 || wData.empty()) continue;
      const std::string wLinha = "Linha " + IntToStr(wLidas) + ": ";
      if (c.size() < static_cast<size_t>(cCamposK200)) {
        FInconsistencias->Add_Informativo(wLinha + "menos de " + IntToStr(cCamposK200) + " campos; a linha foi ignorada.",
                                          std::string(cTituloK200), true);
        continue;
      }
      TDateTime wEstoque;
      Currency wQtd;
      if (!DataAAAAMMDD(wData, wEstoque) || !QuantidadeK200(c[2], wQtd)) {
        FInconsistencias->Add_Informativo(wLinha + "data ou quantidade inválida; a linha foi ignorada.",
                                          std::string(cTituloK200), true);
        continue;
      }
      // Both limits belong to the period and an empty limit leaves that side open. A line out of
      // the period is skipped silently.
      if ((!FDataIni.IsEmpty() && wEstoque < FDataIni) || (!FDataFim.IsEmpty() && wEstoque > FDataFim)) continue;
      const std::string wCNPJ = Trim(c[5]);
      const std::string wCNPJMascara = wCNPJ.empty() ? std::string() : TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wCNPJ);
      // A blank or unreadable participant becomes -1, which the test before SetCodTerLay leaves
      // out of the row; a blank possession becomes 0.
      const int wTer = InteiroK200(c[4], -1);
      const int wPosse = InteiroK200(c[3], 0);
      // The date was validated as eight digits, so its first six are year and month: "20240131"
      // gives 202401.
      const int wRef = std::stoi(wData.substr(0, 6));
      // A stock already stored (company, month, date, product, possession and participant, as the
      // confirmation links them) is not stored a second time: a file imported again would double it.
      if (TImportacaoK200::EstoqueGravado(FCodEmp, wRef, wEstoque, wPosse, Trim(c[1]), wTer, wCNPJMascara, c[6])) {
        FInconsistencias->Add_Informativo(wLinha + "estoque do produto " + Trim(c[1]) + " em " +
                                              FormatDateTime("dd/mm/yyyy", wEstoque) +
                                              " já gravado; a linha foi ignorada.",
                                          std::string(cTituloK200), true);
        continue;
      }
      TImportacaoK200* r = FImportacaoLancamentoK200;
      // One record object serves all lines, and the CNPJ/CPF and participant code are set
      // conditionally below. Without this reset a row lacking them could keep those of the row
      // before.
      r->InicializaVariaveis();
      r->SetCodEmpLay(FCodEmp);
      r->SetQtdEstoqueLay(wQtd);
      r->SetCodPosseLay(wPosse);
      r->SetCodProdArqLay(Trim(c[1]));
      r->SetRefLanLay(wRef);
      r->SetDataEstFimLay(wEstoque);
      r->SetIETerLay(Trim(c[6]));
      if (!wCNPJMascara.empty()) r->SetCGCTerLay(wCNPJMascara);
      if (wTer > 0) r->SetCodTerLay(wTer);
      r->SetRegistro();
      if (FStatus && wTotal > 0) FStatus->setPrimaryStatusProgress(static_cast<int>(wLidas * 100LL / wTotal));
    }
    // The rows are committed before the review counts and shows them. A cancelled reading also
    // arrives here, with the rows staged until then.
    FImportacaoLancamentoK200->GetOKA_EMP_TMOVK200()->CommitRetanning();
    ChamaProcessoTreeView();
  } catch (...) {
    // A failed run leaves nothing staged.
    DescartaSessao();
    SetFinalizaBarra();
    throw;
  }
  SetFinalizaBarra();
}

void TImportacaoEstoqueEscrituradoK200MGR::ChamaProcessoTreeView() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::ChamaProcessoTreeView();
  TOKA_EMP_TMOVK200MGR* wK200 = FImportacaoLancamentoK200 ? FImportacaoLancamentoK200->GetOKA_EMP_TMOVK200() : nullptr;
  int wEncenadas = 0;
  // Without a record, a session number or a table name there is nothing to query, and the count
  // stays 0 as for an empty session.
  if (wK200 && wK200->GetSessaoImp() > 0 && !wK200->GetTableName().empty()) {
    TTextoSQL w("SELECT COUNT(*) FROM ");
    w.Identificador(wK200->GetTableName()) << " WHERE BDSESSAO = " << wK200->GetSessaoImp();
    wEncenadas = TConexaoBanco::Atual().ValorSQL(w.Texto()).AsInteger();
  }
  if (wEncenadas == 0) {
    FImportacaoVazia = true;
    // An unattended run gets no dialog, which nobody would close; FImportacaoVazia carries the
    // result instead.
    if (!GetExecucaoDesassistida()) DlgInfOk("Não há dados a serem importados!");
    return;
  }
  FImportacaoVazia = false;
  // From here the list holds the K200 record alone, the same one the screen receives.
  FListaDAO = {wK200};
  const TObjetoTela Vazio(static_cast<TComponent*>(nullptr));
  TPackagesUtil::CarregaFormParamsObjListaDAO(
      cTelaRevisaoK200, GetDonoExecucao() ? GetDonoExecucao() : Owner(), {wK200},
      {TObjetoTela::Inteiro(FCodEmp), TObjetoTela(FInconsistencias), TObjetoTela(static_cast<TComponent*>(this)), Vazio},
      wK200);
}

}  // namespace escrita
