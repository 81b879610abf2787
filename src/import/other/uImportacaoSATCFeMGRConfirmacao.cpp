// The CF-e SAT import after its coupons are written: the cancellation events (of coupons of the run,
// and of coupons the run did not read, for the server's step with their own file and date), the
// session completed before the review (default participant, product taxes, extra cancellations, the
// server's step, Simples Nacional bases), the list of managers and the review, and the log of the
// capture-service runs.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "core/uClasses_YK.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uUnidadeMedidaDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uUtil_YKCancelamento.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "import/framework/uBasesSNImportacao.h"
#include "import/other/uImportacaoSATCFeMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "redz/uManipulacaoCFeSAT.h"
#include "redz/uOKA_BASE_TEQUIPASATDBMGR.h"

namespace escrita {

namespace uImportacaoSATCFeMGRConfirmacao_ {

constexpr const char* cTelaRevisaoSATCFe = "TfrImportacaoSpedTreeView";

TDateTime DataCancelamentoCFe(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  TDateTime w;
  if (t.size() != 8 || SoNumeros(t) != t) return w;
  if (!TryEncodeDate(std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)), std::stoi(t.substr(6, 2)), w)) return TDateTime();
  return w;
}

}  // namespace uImportacaoSATCFeMGRConfirmacao_

using namespace uImportacaoSATCFeMGRConfirmacao_;

// ---- cancellation events ----------------------------------------------------------------------

// Step 6: each key of a cancellation whose coupon the reader did not pair.
void TImportacaoSATCFeMGR::PreencheEventosDeCancelamento() {
  const TStringList& wChaves = FCFeExtractorKVT->ChavesCanceladas();
  TLancamentoSaidaMGR* S = FLancamentoSaidaDAO;
  TConexaoBanco& C = TConexaoBanco::Atual();
  if (wChaves.Count() > 0) CheckWrite(FLancamentoSaidaDAO, FCountLancSaida, true);
  for (int i = 0; i < wChaves.Count(); ++i) {
    const std::string wMascara = TChaveNFE::GetMask(wChaves.Strings(i));
    // The exits keep the key's digits.
    const std::string wDigitos = SoNumeros(wChaves.Strings(i));
    // An exit of the session (every exit of the run was sent to it first): cancelled there.
    TTextoSQL q("SELECT BDCHAVE FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = ");
    q << S->GetSessaoImp() << " AND BDCODEMP = " << FCodEmp << " AND BDCHAVENFE = ";
    q.Literal(wDigitos);
    const auto r = C.ConsultaSQL(q.Texto());
    if (!r.empty()) {
      const int wChave = static_cast<int>(r[0][0].AsInt64Def());
      TTextoSQL u("UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDCODSITNF = 2, BDDATACANC = BDDATAEMISSAO");
      if (FZeraCancelada) u << ", BDVALORNOTA = 0";
      u << " WHERE BDSESSAO = " << S->GetSessaoImp() << " AND BDCODEMP = " << FCodEmp << " AND BDCHAVE = " << wChave;
      C.ExecSQL(u.Texto());
      if (FZeraCancelada) {
        // Program text and integers only.
        const std::string wOnde = " WHERE BDSESSAO = " + IntToStr(S->GetSessaoImp()) + " AND BDCODEMP = " +
                                  IntToStr(FCodEmp) + " AND BDCHAVE = " + IntToStr(wChave);
        C.ExecSQL("UPDATE TMP_OKA_EMP_TMOVSAIITENS_TEMP SET " +
                  TLancamentoItemEntSaiMGR::ZeraValoresSQL("TMP_OKA_EMP_TMOVSAIITENS_TEMP") + wOnde);
        C.ExecSQL("UPDATE TMP_OKA_EMP_TMOVPROSAI_TEMP SET " + TOKA_EMP_TMOVPROPADRAOMGR::ZeraValoresSQL() + wOnde);
      }
      continue;
    }
    // Any other key goes to the server's step with the cancellation's own file and date (not those
    // of the last coupon read).
    const TDFe* e = FCFeExtractorKVT->CancelamentoDaChave(wChaves.Strings(i));
    AdicionaCancelamentoServidor(wMascara, e ? e->Arquivo : std::string(), e ? DataCancelamentoCFe(e->DataEmissao) : TDateTime());
  }
}

void TImportacaoSATCFeMGR::AdicionaCancelamentoServidor(const std::string& prChave, const std::string& prArquivo,
                                                        TDateTime prData) {
  TCancelamentoCFe c;
  c.FChave = prChave;
  c.FArquivo = std::filesystem::path(prArquivo).filename().string();
  c.FData = prData;
  FCancelamentos.push_back(c);
  TClientDataSet* D = FCdsNotaCancelada.get();
  D->Append();
  D->SetValue("BDSESSAO", Variant(FLancamentoSaidaCancDAO ? FLancamentoSaidaCancDAO->GetSessaoImp() : 0));
  D->SetValue("bdCHAVENFE", Variant(c.FChave));
  D->SetValue("bdNOMEARQUIVO", Variant(c.FArquivo));
  if (c.FData.Value > 0) D->SetValue("bdDATACANC", Variant(c.FData));
  D->SetValue("bdMODELO", Variant(59));
  D->Post();
}

void TImportacaoSATCFeMGR::CarregaChavesGravadas() {
  FChavesGravadas.clear();
  TTextoSQL q("SELECT BDCHAVENFE FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = ");
  q << FCodEmp << " AND BDMODELO = 59 AND BDCHAVENFE IS NOT NULL";
  for (const auto& r : TConexaoBanco::Atual().ConsultaSQL(q.Texto())) FChavesGravadas.insert(SoNumeros(r[0].AsStringDef()));
}

// The server's step: the run's cancellations and voids staged, applied, reported.
void TImportacaoSATCFeMGR::CancelarInutilizarLancamentos() {
  if (!FCdsNotaCancelada || !FLancamentoSaidaDAO) return;
  TConexaoBanco& con = TConexaoBanco::Atual();
  TClientDataSet* D = FCdsNotaCancelada.get();
  int wQtd = 0;
  for (D->First(); !D->Eof(); D->Next()) {
    if (D->AsInteger("BDSESSAO") <= 0) continue;
    ++wQtd;
    TTextoSQL w("INSERT INTO TMP_OKA_EMP_TCANC_INUT_TEMP (BDSESSAO, BDCHAVENFE, BDDATACANC, BDNOMEARQUIVO, BDMODELO, "
                "BDSERIE, BDNUMDOCINI, BDNUMDOCFIM) VALUES (");
    w << D->AsInteger("BDSESSAO") << ", ";
    w.Literal(D->AsString("bdCHAVENFE")) << ", ";
    const Variant d = D->Value("bdDATACANC");
    if (d.IsNull()) w << "NULL";
    else w.Literal(FormatDateTime("yyyy-mm-dd hh:nn:ss", d.AsDateTime()));
    w << ", ";
    w.Literal(D->AsString("bdNOMEARQUIVO")) << ", " << D->AsInteger("bdMODELO") << ", ";
    w.Literal(D->AsString("bdSERIE")) << ", " << D->AsInteger("bdNUMDOCINI") << ", " << D->AsInteger("bdNUMDOCFIM")
                                      << ")";
    con.ExecSQL(w.Texto());
  }
  if (wQtd == 0) return;
  const int wSessaoCanc = FLancamentoSaidaCancDAO ? FLancamentoSaidaCancDAO->GetSessaoImp() : 0;
  const int wSessaoInut = FLancamentoInutDAO ? FLancamentoInutDAO->GetSessaoImp() : 0;
  std::unique_ptr<TStringList> wServidor =
      CancelarInutilizarLancamentosBD(this, tiXML, FLancamentoSaidaDAO->GetSessaoImp(), FCodEmp, wSessaoCanc, wSessaoInut);
  for (int s : {wSessaoCanc, wSessaoInut, FLancamentoSaidaDAO->GetSessaoImp()}) {
    TTextoSQL d("DELETE FROM TMP_OKA_EMP_TCANC_INUT_TEMP WHERE BDSESSAO = ");
    d << s;
    con.ExecSQL(d.Texto());
  }
  for (int i = 0; i < wServidor->Count(); ++i) FInconsistencias->Add_Atencao(wServidor->Strings(i));
  for (TLancamentoSaidaMGR* m : {FLancamentoSaidaCancDAO, FLancamentoInutDAO}) {
    if (!m) continue;
    TTextoSQL q("SELECT * FROM ");
    q.Identificador(m->GetTableName()) << " WHERE BDSESSAO = " << m->GetSessaoImp();
    m->CommandText(q.Texto());
  }
}

// ---- the session before the review ------------------------------------------------------------

void TImportacaoSATCFeMGR::CarregaRegistrosDaosHugeFile() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CarregaRegistrosDaosHugeFile();
  if (!FLancamentoSaidaDAO) return;
  const int wSessao = FLancamentoSaidaDAO->GetSessaoImp();
  TTextoSQL p("EXECUTE PROCEDURE SP_IMPORTACAO_SEM_PART(");
  p << wSessao << ", " << FParticipante.FCodigo << ")";
  TConexaoBanco::Atual().ExecSQL(p.Texto());
  AtualizaTributosProdutos();
}

// The run's registry products take the taxes of their newest product line in the session (that of
// the highest exit key), so that a product sold with other taxes later in the run, or whose lines a
// plan changed, is registered as it was last sold.
void TImportacaoSATCFeMGR::AtualizaTributosProdutos() {
  TCADPRO_VINCMGR* R = FCadPro_VincDAO;
  if (!R || !FLancamentoSaidaDAO || !R->Active() || R->IsEmpty()) return;
  // Registry column, product-line column.
  static const std::pair<const char*, const char*> cColunas[] = {
      {"BDCODCSTIPISAI", "BDCODCSTIPI"}, {"BDCODCSTPISSAI", "BDCODCSTPIS"}, {"BDCODCSTCOFSAI", "BDCODCSTCOF"},
      {"BDCODCSTICMS", "BDCODCSTICMS"},  {"BDALIQPIS", "BDALIQPIS"},        {"BDALIQPISENT", "BDALIQPIS"},
      {"BDALIQCOF", "BDALIQCOFINS"},      {"BDALIQCOFENT", "BDALIQCOFINS"},  {"BDALIQICMS", "BDALIQICMS"},
      {"BDALIQIPI", "BDALIQIPI"}};
  TTextoSQL q("SELECT M.BDCODPROD, M.BDCODCSTIPI, M.BDCODCSTPIS, M.BDCODCSTCOF, M.BDCODCSTICMS, M.BDALIQPIS, "
              "M.BDALIQCOFINS, M.BDALIQICMS, M.BDALIQIPI FROM TMP_OKA_EMP_TMOVPROSAI_TEMP M WHERE M.BDSESSAO = ");
  q << FLancamentoSaidaDAO->GetSessaoImp() << " AND M.BDCODEMP = " << FCodEmp
    << " AND M.BDCODPROD IS NOT NULL ORDER BY M.BDCODPROD, M.BDCHAVE DESC, M.BDORDEM DESC";
  static const char* const cLinha[] = {"BDCODCSTIPI", "BDCODCSTPIS", "BDCODCSTCOF", "BDCODCSTICMS",
                                       "BDALIQPIS",   "BDALIQCOFINS", "BDALIQICMS",  "BDALIQIPI"};
  // The registry keeps the code as text, the lines as a number.
  std::map<std::string, std::map<std::string, Variant>> wUltima;
  for (const auto& l : TConexaoBanco::Atual().ConsultaSQL(q.Texto())) {
    const std::string wProduto = IntToStr(static_cast<int>(l[0].AsInt64Def()));
    if (wUltima.count(wProduto)) continue;
    auto& m = wUltima[wProduto];
    for (size_t i = 0; i < std::size(cLinha); ++i) m[cLinha[i]] = l[i + 1];
  }
  if (wUltima.empty()) return;
  for (R->First(); !R->Eof(); R->Next()) {
    const auto it = wUltima.find(Trim(R->FN("BDCODPROD").AsString()));
    if (it == wUltima.end()) continue;
    R->Edit();
    for (const auto& [wRegistro, wLinha] : cColunas)
      if (TField* f = R->FindField(wRegistro)) f->SetAsVariant(it->second[wLinha]);
    R->Post();
  }
}

void TImportacaoSATCFeMGR::SetDadosFinais() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetDadosFinais();
  if (!FLancamentoSaidaDAO) return;
  // The installation's side list of cancelled and voided documents, with the exits' session.
  CarregaLancamentoCancInut(FLancamentoSaidaDAO->GetSessaoImp(), FCdsNotaCancelada.get());
  CancelarInutilizarLancamentos();
  // The Simples Nacional bases of the session's exits (only for an optant).
  if (FStatus) FStatus->setPrimaryStatusLabel("Gerando bases do simples nacional...");
  GeraBasesSNSaidasImportacao(FCodEmp, FDataIni, FDataFim, FLancamentoSaidaDAO->GetSessaoImp(), FInconsistencias,
                              FStatus);
}

// ---- the list and the review ------------------------------------------------------------------

std::vector<TDAOFactory*> TImportacaoSATCFeMGR::PreencheListaDao() {
  if (GetExecucaoDesassistida() && FLancamentoSaidaDAO && !FSessaoCompleta) {
    FSessaoCompleta = true;
    Finaliza();
  }
  FListaDAO.clear();
  if (!FLancamentoSaidaDAO) return {};
  FListaDAO.push_back(FNaturezaOperacaoDAO);
  const bool wSped = TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDCODCONFICMSSPED") > 0 ||
                     UpperCase(Trim(TDAOFactory::CampoTexto(FDAOEmpresaSQL, "BDLANPROSAI"))) == "TRUE";
  // The products the coupons sell are always the run's (their product lines name them).
  (void)wSped;
  FListaDAO.push_back(FCadPro_VincDAO);
  FListaDAO.push_back(FUnidadeMedidaDAO);
  FListaDAO.push_back(FEquipSatCFeDAO);
  FListaDAO.push_back(FLancamentoSaidaDAO);
  if (FLancamentoSaidaCancDAO && FLancamentoSaidaCancDAO->RecordCount() > 0) FListaDAO.push_back(FLancamentoSaidaCancDAO);
  if (FLancamentoInutDAO && FLancamentoInutDAO->RecordCount() > 0) FListaDAO.push_back(FLancamentoInutDAO);
  return FListaDAO;
}

bool TImportacaoSATCFeMGR::ExisteRegistroParaImportar() {
  const std::vector<TDAOFactory*> w = PreencheListaDao();
  for (size_t i = 1; i < w.size(); ++i) {
    TDAOFactory* d = w[i];
    if (!d) continue;
    if (d->RecordCount() > 0) return true;
    if (d->GetHugeFileForTpIntegracao() && d->GetSessaoImp() > 0 && !d->GetTableName().empty()) {
      TTextoSQL q("SELECT COUNT(*) FROM ");
      q.Identificador(d->GetTableName()) << " WHERE BDSESSAO = " << d->GetSessaoImp();
      if (TConexaoBanco::Atual().ValorSQL(q.Texto()).AsInt64Def() > 0) return true;
    }
  }
  return false;
}

void TImportacaoSATCFeMGR::ChamaProcessoTreeView() {
  FListaDAO.clear();
  if (GetExecucaoDesassistida() && !FChamarThreeview) return;
  TImportacao_EmpresaDataIniFim_Torvane_MGR::ChamaProcessoTreeView();
  FImportacaoVazia = true;
  if (!ExisteRegistroParaImportar()) {
    FListaDAO.clear();
    if (!GetExecucaoDesassistida() || FTipoImportacaoAutomatica != tiaTrovo) DlgInfOk("Não há dados a serem importados!");
    return;
  }
  FImportacaoVazia = false;
  const std::vector<TComponent*> wDAOs(FListaDAO.begin(), FListaDAO.end());
  const TObjetoTela Vazio(static_cast<TComponent*>(nullptr));
  TPackagesUtil::CarregaFormParamsObjListaDAO(
      cTelaRevisaoSATCFe, GetDonoExecucao() ? GetDonoExecucao() : Owner(), wDAOs,
      {TObjetoTela::Inteiro(FCodEmp), TObjetoTela(FInconsistencias), TObjetoTela(static_cast<TComponent*>(this)), Vazio,
       Vazio},
      FListaDAO.front());
}

// ---- the capture-service log ------------------------------------------------------------------

std::string TImportacaoSATCFeMGR::GetArquivoLogPulvo() {
  return (std::filesystem::path(TAmbiente::GetPastaDados()) / "PulvoKVT" / "LogImportacaoDoc.txt").string();
}

std::string TImportacaoSATCFeMGR::GetMarcadorLogPulvo() {
  return (std::filesystem::path(TAmbiente::GetPastaDados()) / "PulvoKVT" / "AtivaLog.kvt").string();
}

bool TImportacaoSATCFeMGR::LogPulvoAtivo() const {
  if (FSomenteLeitura) return false;
  if (FTipoImportacaoAutomatica != tiaPulvo && FTipoImportacaoAutomatica != tiaIntegracaoArquivosCliente) return false;
  std::error_code e;
  return std::filesystem::is_regular_file(GetMarcadorLogPulvo(), e);
}

void TImportacaoSATCFeMGR::AddLogPulvo(const std::string& prTexto) {
  if (!LogPulvoAtivo()) return;
  if (!FLogPulvoCarregado) {
    FLogPulvoCarregado = true;
    std::ifstream f(GetArquivoLogPulvo(), std::ios::binary);
    std::string l;
    while (std::getline(f, l)) FLogPulvo.push_back(l);
  }
  FLogPulvo.push_back(FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()) + ": " + prTexto);
}

void TImportacaoSATCFeMGR::GravaLogPulvo() {
  if (!FLogPulvoCarregado) return;
  std::ofstream f(GetArquivoLogPulvo(), std::ios::binary | std::ios::trunc);
  for (const std::string& l : FLogPulvo) f << l << "\n";
  FLogPulvo.clear();
  FLogPulvoCarregado = false;
}

}  // namespace escrita
