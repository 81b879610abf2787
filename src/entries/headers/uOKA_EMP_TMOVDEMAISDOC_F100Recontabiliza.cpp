// Other-document entries accounted again over a period (re-accounting and global replace), and the
// final keys and transaction numbers of the postings staged by an import.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "entries/accounting/uLancamentoOnlineDBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVCCDEMDOCF100.h"
#include "entries/accounting/uOKA_EMP_TMOVRATDEMDOC.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uF100Recont {

// A date of these statements: 'mm/dd/yyyy'.
void Data(TTextoSQL& prSQL, TDateTime prData) { prSQL.Literal(FormatDateTime("mm/dd/yyyy", prData)); }

int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }

// A working manager over the rows a query answers (read only, not bound to the entry).
std::unique_ptr<TDAOFactory> Consulta(TDAOFactory& prDono, const char* prTabela, const std::string& prSQL) {
  std::unique_ptr<TDAOFactory> w(
      TDAOFactory::Create(nullptr, "dmYKEmpresaConsulta", std::string("tb") + prTabela, prTabela, 0, tpTable, ""));
  w->SetConexao(&prDono.Conexao());
  w->CommandText(prSQL);
  return w;
}

}  // namespace uF100Recont

std::string TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetJoinFiltroPlanoTrocaGlobal(const std::string& prApelido) {
  const std::string p = prApelido.empty() ? std::string() : prApelido + ".";
  if (!prApelido.empty() && !IdentificadorSQLValido(prApelido))
    throw Exception("Apelido de tabela inválido para o filtro da troca global: " + prApelido + ".");
  return "join TMP_OKA_EMP_TMOVTROCA_ONLINE troca on (troca.BDCODEMP = " + p + "BDCODEMP and troca.BDCHAVE = " + p +
         "BDCHAVE) ";
}

// " where A.bdcodemp = N AND A.bddt_oper >= 'mm/dd/yyyy' [AND A.bddt_oper <= 'mm/dd/yyyy']"
std::string TOKA_EMP_TMOVDEMAISDOC_F100MGR::FiltroPeriodo(const char* prApelido, TDateTime prDataIni,
                                                          TDateTime prDataFim, int prEmpresa) const {
  TTextoSQL w(" where ");
  w.Identificador(prApelido);
  w << ".bdcodemp = " << prEmpresa << " AND ";
  w.Identificador(prApelido);
  w << ".bddt_oper >= ";
  uF100Recont::Data(w, prDataIni);
  if (prDataFim.Value > 0) {
    w << " AND ";
    w.Identificador(prApelido);
    w << ".bddt_oper <= ";
    uF100Recont::Data(w, prDataFim);
  }
  return w.Texto();
}

std::vector<std::string> TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetScriptDeleteIntermediarios(TDateTime prDataIni,
                                                                                      TDateTime prDataFim,
                                                                                      int /*prPlanoNovo*/,
                                                                                      int prEmpresa) {
  // Only the links of entries the re-accounting posts again: an entry whose document type is not
  // registered is left out of it, so its links (and the postings they find) are kept. The postings
  // go with their links, from the books each link names, as on a save.
  TTextoSQL w("(tol.bdcodemp = ");
  w << prEmpresa
    << ") and  exists (select f100.bdcodemp  from OKA_EMP_TMOVDEMAISDOC_F100 f100  join OKA_BASE_TCADTIPODEMDOC tip "
       "on (tip.BDCODTIPODOC = f100.BDCODTIPODOC)  where f100.bdcodemp = tol.bdcodemp and f100.bdchave = "
       "tol.bdchavedemdoc  and f100.bddt_oper >= ";
  uF100Recont::Data(w, prDataIni);
  if (prDataFim.Value > 0) {
    w << " AND f100.bddt_oper <= ";
    uF100Recont::Data(w, prDataFim);
  }
  w << " )";
  return SQLExclusaoVinculos("TOL_OKA_EMP_TMOVDEMAISDOC", "tol", w);
}

bool TOKA_EMP_TMOVDEMAISDOC_F100MGR::ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prPlanoNovo,
                                                   int prEmpresa, TInconsistencias_KVT* prLista) {
  using namespace uF100Recont;
  TOKA_EMP_TMOVDEMAISDOC_F100::ReContabiliza(prDataIni, prDataFim, prPlanoNovo, prEmpresa, prLista);
  FInconsistencias = prLista;
  Criar_Contabilizacao(100);
  const bool wTroca = FPlanoTrocaGlobal;
  const bool wSoValida = FPlanoTrocaGlobal && FTrocaValidandoLancamento;
  const std::string wFiltroMov = FiltroPeriodo("mov", prDataIni, prDataFim, prEmpresa);
  const std::string wJoinTroca = wTroca ? GetJoinFiltroPlanoTrocaGlobal("mov") : std::string();

  // The entries of the period, with the replaced condition and SCP in a validating global replace.
  // The rows of a query are taken into the entry's columns by name, so the replaced values come in
  // columns of their own (a repeated BDCONDPGTO would be overwritten by the stored one).
  const bool wTrocaCond = wSoValida && FCondPgtoDeTroca != FCondPgtoParaTroca;
  const bool wTrocaSCP = wSoValida && FCODSCPDeTroca != FCODSCPParaTroca;
  TTextoSQL wSel("select ");
  if (wTrocaCond)
    wSel << " IIF(mov.BDCONDPGTO = " << FCondPgtoDeTroca << ", " << FCondPgtoParaTroca
         << ", mov.BDCONDPGTO) as BDCONDPGTOTROCA, ";
  if (wTrocaSCP)
    wSel << " IIF(mov.BDCODSCP = " << FCODSCPDeTroca << ", " << FCODSCPParaTroca
         << ", mov.BDCODSCP) as BDCODSCPTROCA, ";
  wSel << "       mov.*, tip.BDNAOCONTABILIZA, TIP.BDCONTABAUTOFOLHA "
          "from OKA_EMP_TMOVDEMAISDOC_F100 mov "
          "join OKA_BASE_TCADTIPODEMDOC tip on (tip.BDCODTIPODOC = mov.BDCODTIPODOC) ";
  const std::string wPrincipal = wSel.Texto() + wJoinTroca + wFiltroMov;
  // The entries of the period as a derived table for the child rows.
  const std::string wEntradas = "select mov.bdcodemp, mov.bdchave from OKA_EMP_TMOVDEMAISDOC_F100 mov " + wJoinTroca +
                                wFiltroMov;

  TDAOFactory* wRetAntes = FDAORetencao;
  TDAOFactory* wFacAntes = FDAOFactoring;
  const bool wPorRateioAntes = FRateio && FRateio->OnlinePorRateio;
  std::vector<TOKA_EMP_TMOVRATPADRAO> wLinhasAntes;
  if (FRateio) wLinhasAntes = FRateio->Linhas();
  std::vector<TOKA_EMP_TMOVCCPADRAO> wCCAntes;
  if (FCentrosCusto) wCCAntes = FCentrosCusto->Linhas();
  auto wRestaura = [&]() {
    FDAORetencao = wRetAntes;
    FDAOFactoring = wFacAntes;
    FInconsistencias = nullptr;
    FTrabalho.ValidarLancamento = false;
    FCODSCPTroca = -1;
    FDadosCarregados = false;
    if (FRateio) {
      FRateio->Linhas() = wLinhasAntes;
      FRateio->SetOnlinePorRateio(wPorRateioAntes);
    }
    if (FCentrosCusto) FCentrosCusto->Linhas() = wCCAntes;
  };
  try {
    CommandText(wPrincipal);
    // Withholdings and factoring of the period, each found by the entry's key.
    auto wRet = Consulta(*this, "OKA_EMP_TMOVDEMRET",
                         "select ret.* from ( " + wEntradas +
                             " ) f100  join OKA_EMP_TMOVDEMRET ret on(f100.bdcodemp = ret.bdcodemp and f100.bdchave "
                             "= ret.bdchave) ");
    // The factoring calculation is loaded in a global replace too: without it the replace would
    // regenerate the entries' accounting without their factoring postings.
    auto wFac = Consulta(*this, "OKA_EMP_TCALCOPFACTORING_F100",
                         " SELECT FAC.* FROM  (" + wEntradas +
                             "  ) MOV  JOIN OKA_EMP_TCALCOPFACTORING_F100 FAC ON (MOV.BDCODEMP = FAC.BDCODEMP AND "
                             "MOV.BDCHAVE = FAC.BDCHAVE) ");
    FDAORetencao = wRet.get();
    FDAOFactoring = wFac.get();
    // Cost-centre lines of the entries, each posting split over those of its entry.
    if (FCentrosCusto) {
      auto& wCC = FCentrosCusto->Linhas();
      wCC.clear();
      for (const auto& r : Conexao().ConsultaSQL(
               "SELECT d.BDCODEMP, d.BDCHAVE, d.BDORDEMCC, d.BDCODCENTRO, d.BDDEBCRED, d.BDPERCENTUAL, d.BDCODSCP, d.BDCODTPCC FROM (" +
               wEntradas +
               "      ) mov  JOIN OKA_EMP_TMOVCCDEMDOCF100 d ON (mov.bdCODEMP = d.bdCODEMP AND mov.bdCHAVE = "
               "d.bdCHAVE) order by d.BDCODEMP, d.BDCHAVE, d.BDORDEMCC")) {
        TOKA_EMP_TMOVCCPADRAO l;
        l.BDCODEMP = Inteiro(r[0]);
        l.BDCHAVE = Inteiro(r[1]);
        l.BDORDEMCC = Inteiro(r[2]);
        l.BDCODCENTRO = Inteiro(r[3]);
        l.BDDEBCRED = Inteiro(r[4]) == 2 ? 'C' : 'D';
        if (!r[5].IsNull()) l.BDPERCENTUAL = r[5].AsCurrency();
        l.BDCODSCP = Inteiro(r[6]);
        l.BDCODTPCC = Inteiro(r[7]);
        wCC.push_back(l);
      }
    }
    // Apportionment lines of the accounted types (not restricted to the selection of a replace).
    if (FRateio) {
      auto& wLinhas = FRateio->Linhas();
      wLinhas.clear();
      const std::string wSQL =
          "select d.BDCODEMP, d.BDCHAVE, d.BDORDEM, d.BDORDEMRAT, d.BDCODPLANOONLINE, d.BDCHAVEONLINE, d.BDVALOR, "
          "d.BDDEB, d.BDCRED, d.BDHIST, d.BDCOMP, d.BDCODNAT, d.BDCONDPGTO, d.BDCODSCP, d.BDREFSOC from "
          " (select F100.bdcodemp,F100.bdchave, f100.bdcodtipodoc from  OKA_EMP_TMOVDEMAISDOC_F100 F100 " +
          FiltroPeriodo("F100", prDataIni, prDataFim, prEmpresa) +
          " ) F100  join OKA_BASE_TCADTIPODEMDOC TP on (tp.bdcodtipodoc = f100.bdcodtipodoc)  JOIN "
          "OKA_EMP_TMOVRATDEMDOC D on (F100.BDCODEMP = d.BDCODEMP AND F100.BDCHAVE = d.BDCHAVE)  where "
          "COALESCE(tp.bdnaocontabiliza, 'FALSE') = 'FALSE' order by d.BDCODEMP, d.BDCHAVE, d.BDORDEM, d.BDORDEMRAT";
      for (const auto& r : Conexao().ConsultaSQL(wSQL)) {
        TOKA_EMP_TMOVRATPADRAO l;
        l.BDCODEMP = Inteiro(r[0]);
        l.BDCHAVE = Inteiro(r[1]);
        l.BDORDEM = Inteiro(r[2]);
        l.BDORDEMRAT = Inteiro(r[3]);
        l.BDCODPLANOONLINE = Inteiro(r[4]);
        l.BDCHAVEONLINE = Inteiro(r[5]);
        if (!r[6].IsNull()) l.BDVALOR = r[6].AsCurrency();
        l.bddeb = Inteiro(r[7]);
        l.BDCRED = Inteiro(r[8]);
        l.BDHIST = Inteiro(r[9]);
        l.BDCOMP = r[10].AsStringDef();
        l.BDCODNAT = Inteiro(r[11]);
        l.BDCONDPGTO = Inteiro(r[12]);
        l.BDCODSCP = Inteiro(r[13]);
        l.BDREFSOC = Inteiro(r[14]);
        wLinhas.push_back(l);
      }
      if (!wLinhas.empty()) FRateio->SetOnlinePorRateio(true);
    }

    // Two passes: missing accounts are reported, then the postings are generated (a validating
    // global replace stops after the first).
    int wRefCarregada = -1;
    TDadosContabeisDemDoc wDados;
    for (const bool wValidar : {true, false}) {
      FTrabalho.ValidarLancamento = wValidar;
      for (First(); !Eof(); Next()) {
        // The reference the entry was typed under; an imported entry without one, its operation's month
        // (as its save reads the accounting data).
        const int wRef = GetREFLAN() > 0 ? GetREFLAN() : DateToRef(GetDT_OPER());
        if (wRef != wRefCarregada) {
          wDados = LeDadosContabeis(prEmpresa, wRef);
          wRefCarregada = wRef;
        }
        FTrabalho.ValorOperacao = GetVL_OPER();
        FTrabalho.ValorPis = GetVLR_PIS();
        FTrabalho.ValorCofins = GetVLR_COFINS();
        FTrabalho.CONDPGTO = wTrocaCond ? FN("BDCONDPGTOTROCA").AsInteger() : GetCONDPGTO();
        FCODSCPTroca = wTrocaSCP && !FN("BDCODSCPTROCA").IsNull() ? FN("BDCODSCPTROCA").AsInteger() : -1;
        FTrabalho.CODTIPODOC = GetCODTIPODOC();
        FTrabalho.IND_OPER = GetIND_OPER();
        FTrabalho.NAT_BC_CRED = GetNAT_BC_CRED();
        FTrabalho.CodParticipante = GetCODTER();
        SetDadosContabeis(wDados);
        try {
          GetInsertsOnline();
        } catch (const Exception& e) {
          // The accounting service refused a posting: the caller sees it and runs nothing.
          if (prLista)
            prLista->Add_Erro("Lançamento demais documentos - Chave: " + std::to_string(GetCHAVE()) + " - " +
                              e.Message());
        }
      }
      if (wSoValida) break;
    }
  } catch (...) {
    wRestaura();
    throw;
  }
  wRestaura();
  return true;
}

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::SetChaveLancamentoOnLineImportacao(TComponent* prOwner,
                                                                       const std::vector<TDAOFactory*>& prListaDAO) {
  using namespace uF100Recont;
  std::unique_ptr<TUtilImportacao_Padrao_Treeview> wUtil(new TUtilImportacao_Padrao_Treeview(prOwner));
  TDAOFactory* wPart = nullptr;
  for (TDAOFactory* d : prListaDAO)
    if (d && SameText(d->GetDescricaoTreeViewImportacao(), "Participantes")) {
      wPart = d;
      break;
    }
  int wMatriz = -1;
  for (TDAOFactory* d : prListaDAO) {
    if (!d || !SameText(d->GetDescricaoTreeViewImportacao(), "Lançamentos de demais documentos")) continue;
    if (!d->InheritsFrom("TOKA_EMP_TMOVDEMAISDOC_F100MGR") || d->RecordCount() == 0) continue;
    auto* F = static_cast<TOKA_EMP_TMOVDEMAISDOC_F100MGR*>(d);
    TDAOFactory* wLan = F->GetDAOOnline(cOnlineLancamentos);
    if (!wLan || wLan->RecordCount() == 0) continue;
    TDAOFactory* wVinc = F->GetDAOOnline(cOnlineVinculos);
    TDAOFactory* wUpd = F->GetDAOOnline(cOnlineUpdateConta);
    TDAOFactory* wCC = F->GetDAOOnline(cOnlineLancamentosCC);
    TContabilizacaoMGR* wContab = F->Criar_Contabilizacao(100);

    // a. Posting keys, one block per company of the postings (an SCP's books among them).
    wLan->SetIndexFieldNamesProperty("");
    wLan->First();
    const int wEmpresa = wLan->FN("BDCODEMP").AsInteger();
    const std::vector<int> wNovas = ReservaChavesLancamentosEncenados(*wLan, *wContab);
    size_t i = 0;
    for (wLan->First(); !wLan->Eof(); wLan->Next()) wUtil->SetChaveServidor(wLan, wNovas[i++]);
    auto wNovaLan = [&](TField& f, int& prNova) {
      if (f.IsNull()) return false;
      return wLan->GetChaveImportacao(f.AsString(), prNova) && prNova > 0;
    };

    // b. Links: the posting's and the entry's new keys. Each posting's entry (company and key) is
    // kept by the books the link names and the posting's key there.
    std::map<std::pair<int, int>, std::pair<int, int>> wEntradaDoLancamento;
    if (wVinc) {
      wVinc->SetIndexFieldNamesProperty("");
      for (wVinc->First(); !wVinc->Eof(); wVinc->Next()) {
        int wNovaL = 0, wNovaE = 0;
        const bool wMudaL = wNovaLan(wVinc->FN("BDCHAVE"), wNovaL);
        TField& fE = wVinc->FN("BDCHAVEDEMDOC");
        const bool wMudaE = !fE.IsNull() && F->GetChaveImportacao(fE.AsString(), wNovaE) && wNovaE > 0;
        if (wMudaL || wMudaE) {
          wVinc->Edit();
          if (wMudaL) wVinc->FN("BDCHAVE").SetAsInteger(wNovaL);
          if (wMudaE) wVinc->FN("BDCHAVEDEMDOC").SetAsInteger(wNovaE);
          wVinc->Post();
        }
        const int wEmpVinc = Inteiro(wVinc->FN("BDCODEMP").AsVariant());
        const int wNab = Inteiro(wVinc->FN("BDCODEMPNAB").AsVariant());
        wEntradaDoLancamento[{wNab > 0 ? wNab : wEmpVinc, wVinc->FN("BDCHAVE").AsInteger()}] = {
            wEmpVinc, wVinc->FN("BDCHAVEDEMDOC").AsInteger()};
      }
    }
    // c. and d. Cost-centre rows and account updates of the postings.
    for (auto [wDAO, wCampo] : {std::pair<TDAOFactory*, const char*>{wCC, "BDCHAVE"}, {wUpd, "BDCHAVELAN"}}) {
      if (!wDAO) continue;
      wDAO->SetIndexFieldNamesProperty("");
      for (wDAO->First(); !wDAO->Eof(); wDAO->Next()) {
        int wNova = 0;
        if (!wNovaLan(wDAO->FN(wCampo), wNova)) continue;
        wDAO->Edit();
        wDAO->FN(wCampo).SetAsInteger(wNova);
        wDAO->Post();
      }
    }
    // e. The head office of the company keeps the transaction numbers.
    if (wMatriz < 0) {
      wMatriz = wEmpresa;
      TTextoSQL w("Select bdCODMATRIZ from TEMPRESAS where bdCODEMP = ");
      w << wEmpresa;
      const int m = Inteiro(F->Conexao().ValorSQL(w.Texto()));
      if (m > 0) wMatriz = m;
    }
    // f. and g. Transaction numbers, one per staged transaction, and the participants renumbered.
    const int wQtdTrans = std::max(1, F->GetTransacaoImportacao());
    int wTransacao = wContab->GetChaveTransacao(wMatriz, wQtdTrans) - wQtdTrans;
    std::string wAnterior;
    bool wPrimeira = true;
    for (wLan->First(); !wLan->Eof(); wLan->Next()) {
      const std::string wTrans = wLan->FN("BDTRANSACAO").AsString();
      if (wPrimeira || wTrans != wAnterior) ++wTransacao;
      wPrimeira = false;
      wAnterior = wTrans;
      wLan->Edit();
      for (const char* wCampo : {"BDCODTERCEIROD", "BDCODTERCEIROC"}) {
        TField& fT = wLan->FN(wCampo);
        if (fT.IsNull() || !wPart || wPart->GetQtdChavesImportacao() == 0 || !wVinc) continue;
        // The entry of the posting, under the entry's own company (an SCP's posting is in other
        // books than its entry).
        const auto it = wEntradaDoLancamento.find({wLan->FN("BDCODEMP").AsInteger(), wLan->FN("BDCHAVE").AsInteger()});
        if (it == wEntradaDoLancamento.end()) continue;
        if (!F->SearchKey("BDCODEMP;BDCHAVE", {Variant(it->second.first), Variant(it->second.second)})) continue;
        TField* fAlt = F->FindField("BDALTCODTER");
        const int wAlt = fAlt && !fAlt->IsNull() ? fAlt->AsInteger() : 0;
        const int wTer = fT.AsInteger();
        if (!(wAlt == 1 || (wAlt == 0 && wTer != F->GetCODTER()))) continue;
        int wNovo = 0;
        if (wPart->GetChaveImportacao(std::to_string(wTer), wNovo) && wNovo > 0 && wNovo != wTer)
          fT.SetAsInteger(wNovo);
      }
      wLan->FN("BDTRANSACAO").SetAsInteger(wTransacao);
      wLan->FN("BDTRANFECHADA").SetAsString("TRUE");
      wLan->Post();
    }
  }
}

}  // namespace escrita
