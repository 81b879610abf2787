// The global replace of incoming goods entries: entry date and FUNDAP.

#include "replace/uTrocaGlobalEntradaMGR.h"

#include <algorithm>

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uTrocaGlobalEntradaMGR_ {

std::string DataTrocaEntrada(TDateTime prData) {
  int a = 0, m = 0, d = 0;
  DecodeDate(prData, a, m, d);
  char w[16];
  std::snprintf(w, sizeof w, "'%04d-%02d-%02d'", a, m, d);
  return w;
}

std::string LiteralFUNDAP(const std::string& prIndice) {
  return Trim(prIndice) == "0" ? std::string("'TRUE'") : std::string("'FALSE'");
}

// The type 2134 a side stands for (below 1, or no number: 0).
int Indice2134(const std::string& prTexto) {
  const std::string d = SoNumeros(Trim(prTexto));
  const int i = d.empty() || d != Trim(prTexto) ? -1 : std::stoi(d.substr(0, 9));
  return i < 1 ? 0 : i;
}

}  // namespace uTrocaGlobalEntradaMGR_

using namespace uTrocaGlobalEntradaMGR_;

void TTrocaDadosES::AddScriptUpdate(std::vector<std::string>& prScript, const std::string& prWhere) const {
  if (Trim(FFUNDAP.De) == Trim(FFUNDAP.Para)) return;
  if (Trim(FFUNDAP.Para).empty()) throw Exception("Troca global recusada: informe o FUNDAP que substitui o atual.");
  prScript.push_back("UPDATE OKA_EMP_TMOVENT SET BDFUNDAP = " + LiteralFUNDAP(FFUNDAP.Para) +
                     (Trim(FFUNDAP.De).empty() ? std::string(" where BDFUNDAP is null")
                                               : " where COALESCE(BDFUNDAP,'FALSE') = " + LiteralFUNDAP(FFUNDAP.De)) +
                     " AND " + prWhere);
}

TTrocaGlobalEntradaMGR* TTrocaGlobalEntradaMGR::CreateMgr(TComponent* prOwner) {
  auto* w = CriaDAO<TTrocaGlobalEntradaMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  w->SetTipoLancamento(tltEntrada);
  return w;
}

void TTrocaGlobalEntradaMGR::BeforeExecute() {
  TTrocaGlobalLancamentoEntSaiMGR::BeforeExecute();
  if (FQtdSelecionados == 0 || FTrocaAbortada == 2 || FDataEntradaPara.IsEmpty()) return;
  Pergunta("A troca da data de entrada mexe na contabilização dos lançamentos, caso prossiga a contabilização será "
           "alterada! Deseja continuar a troca?");
}

bool TTrocaGlobalEntradaMGR::DeveRecontabilizar() const {
  return !FDataEntradaPara.IsEmpty() || TTrocaGlobalLancamentoEntSaiMGR::DeveRecontabilizar();
}

void TTrocaGlobalEntradaMGR::DeleteLancamentoAuxiliares(const std::string& prSufixo) {
  TTrocaGlobalLancamentoEntSaiMGR::DeleteLancamentoAuxiliares(prSufixo);
  if (prSufixo != "DIF") return;
  const std::string wPara = SoNumeros(Trim(FCFOP.Para));
  const std::string wDe = SoNumeros(Trim(FCFOP.De));
  if (wPara.empty()) return;
  const std::string e = std::to_string(FEmpresa);
  FScriptUpdate.push_back(
      "delete from TOL_OKA_EMP_TMOVENTOCO_GIASP t where t.BDCODEMP = " + e + " and " +
      GetWhereChaveBetween("t", "BDCHAVE", true) + "exists (select 1 from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT AUX on "
      "(AUX.BDCODEMP = i.BDCODEMP and AUX.BDCHAVE = i.BDCHAVE) where i.BDCODEMP = t.BDCODEMP and i.BDCHAVE = t.BDCHAVE and "
      "i.BDORDEM = t.BDORDEM and " + GetCondCampoInt("i.BDCODNAT", wDe) + " and " +
      GetCondicoesSQLCabecalho(tcaNenhum, "AUX", false) + ") and not exists (select 1 from OKA_BASE_TNATOP nat where "
      "nat.BDCODNAT = " + std::to_string(std::stoll(wPara.substr(0, 18))) + " and upper(nat.BDLANDIFALIQNAT) = 'TRUE')");
}

void TTrocaGlobalEntradaMGR::ScriptMercadorias() {
  TTrocaGlobalLancamentoEntSaiMGR::ScriptMercadorias();
  const std::string wOnde = "(BDCODEMP = " + std::to_string(FEmpresa) + ") AND " +
                            GetWhereChaveBetween("", "BDCHAVE", true) +
                            RestricaoLancamento("BDCHAVE", tcaNenhum, false);
  // Entries issued after the new date keep theirs; the postings of those that take it are written
  // again on it (the accounting dates the entries by their entry date).
  if (!FDataEntradaPara.IsEmpty()) {
    const std::string d = DataTrocaEntrada(FDataEntradaPara);
    FScriptUpdate.push_back("UPDATE " + GetTabelaMovimento() + " SET BDDATAENTRADAENT = " + d +
                            " where (BDCODEMP = " + std::to_string(FEmpresa) + ") AND BDDATAEMISSAO <= " + d +
                            " AND " + GetWhereChaveBetween("", "BDCHAVE", true) +
                            RestricaoLancamento("BDCHAVE", tcaNenhum, true));
  }
  FDadosES.AddScriptUpdate(FScriptUpdate, wOnde);
  for (const bool wPIS : {true, false}) {
    const TParTroca& wPar = wPIS ? FCSTPISNF : FCSTCOFINSNF;
    if (!wPar.Pedido()) continue;
    ScriptC500(wPIS ? "BDCODCSTPIS" : "BDCODCSTCOF",
               Trim(wPar.De).empty() ? std::string() : std::to_string(CodigoCST(wPIS, wPar.De)),
               Trim(wPar.Para).empty() ? std::string(" NULL ") : std::to_string(CodigoCST(wPIS, wPar.Para)), wOnde);
  }
  if (FNaturezaBCNotas.Pedido())
    ScriptC500("BDCODNATBC",
               Trim(FNaturezaBCNotas.De).empty() ? std::string()
                                                 : NumeroExigido(FNaturezaBCNotas.De, "natureza da base de crédito"),
               Trim(FNaturezaBCNotas.Para).empty() ? std::string(" NULL ")
                                                   : NumeroExigido(FNaturezaBCNotas.Para, "natureza da base de crédito"),
               wOnde);
  if (FTipo2134.Pedido()) {
    auto wIndice = [](const std::string& prTexto) {
      const std::string d = SoNumeros(Trim(prTexto));
      const int i = d.empty() || d != Trim(prTexto) ? -1 : std::stoi(d.substr(0, 9));
      return i < 1 ? 0 : i;
    };
    if (!Trim(FTipo2134.Para).empty() && SoNumeros(Trim(FTipo2134.Para)) != Trim(FTipo2134.Para))
      throw Exception("Troca global recusada: tipo 2134 \"" + Trim(FTipo2134.Para) + "\" não é um número.");
    const int wDe = wIndice(FTipo2134.De);
    const std::string wNat = GetCondicoesSQLCFOP("prod", false);
    FScriptUpdate.push_back("UPDATE " + GetTabelaMovimentoProd() + " prod SET BDTIPO2134 = " +
                            std::to_string(wIndice(FTipo2134.Para)) + " where " +
                            GetCondCampoInt("prod.BDTIPO2134", wDe == 0 ? std::string() : std::to_string(wDe)) +
                            " AND (prod.BDCODEMP = " + std::to_string(FEmpresa) + ") AND " +
                            GetWhereChaveBetween("prod", "BDCHAVE", true) +
                            RestricaoLancamento("prod.BDCHAVE", tcaNenhum, true) +
                            (wNat.empty() ? std::string() : " and " + wNat) + GetCondicaoProduto("prod"));
  }
}

bool TTrocaGlobalEntradaMGR::ExecuteSessaoImportacao(int prSessao) {
  if (!IniciaSessao(prSessao, "lançamentos de entrada")) return false;
  if (PedeTrocaForaDaSessao() || !FDataEntradaPara.IsEmpty() || FDadosES.FFUNDAP.Pedido()) {
    FMensagem = "Troca global recusada: essa troca não se aplica aos lançamentos de entrada da sessão da importação; "
                "troque-os depois de confirmada a importação.";
    return false;
  }
  try {
    ScriptComplementosSessao(prSessao);
    const std::string C500 = TabelaSessao("OKA_EMP_TC500ENT");
    for (const bool wPIS : {true, false}) {
      const TParTroca& wPar = wPIS ? FCSTPISNF : FCSTCOFINSNF;
      if (!wPar.Pedido()) continue;
      const char* c = wPIS ? "BDCODCSTPIS" : "BDCODCSTCOF";
      FScriptUpdate.push_back(
          "update " + C500 + " CPL set CPL." + c + " = " +
          (Trim(wPar.Para).empty() ? std::string(" NULL ") : std::to_string(CodigoCST(wPIS, wPar.Para))) + " where " +
          GetCondCampoInt(std::string("CPL.") + c, Trim(wPar.De).empty() ? std::string() : std::to_string(CodigoCST(wPIS, wPar.De))) +
          " and " + RestricaoSessao(prSessao, "CPL"));
    }
    if (FTipo2134.Pedido()) {
      if (!Trim(FTipo2134.Para).empty() && SoNumeros(Trim(FTipo2134.Para)) != Trim(FTipo2134.Para))
        throw Exception("Troca global recusada: tipo 2134 \"" + Trim(FTipo2134.Para) + "\" não é um número.");
      const int wDe = Indice2134(FTipo2134.De);
      FScriptUpdate.push_back("update " + TabelaSessao(GetTabelaMovimentoProd()) + " prod set prod.BDTIPO2134 = " +
                              std::to_string(Indice2134(FTipo2134.Para)) + " where " +
                              GetCondCampoInt("prod.BDTIPO2134", wDe == 0 ? std::string() : std::to_string(wDe)) +
                              " and " + RestricaoSessao(prSessao, "prod"));
    }
  } catch (const Exception& e) {
    FScriptUpdate.clear();
    FMensagem = e.Message();
    return false;
  }
  return ExecutaScriptSessao(prSessao);
}

void TTrocaGlobalEntradaMGR::ScriptC500(const char* prColuna, const std::string& prDe, const std::string& prPara,
                                        const std::string& prOnde) {
  const std::string wColuna = prColuna;
  const std::string& wDe = prDe;
  const std::string& wPara = prPara;
  const std::string e = std::to_string(FEmpresa);
  // The complement rows the update needs, once in the script.
  const std::string wStub = "insert into OKA_EMP_TC500ENT (BDCODEMP, BDCHAVE) select mov.BDCODEMP, mov.BDCHAVE from "
                            "OKA_EMP_TMOVENT mov where (mov.BDCODEMP = " + e + ") and " +
                            GetWhereChaveBetween("mov", "BDCHAVE", true) + "mov.BDMODELO in (6, 28, 29) and " +
                            GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false) +
                            " and not exists (select 1 from OKA_EMP_TC500ENT c500 where c500.BDCODEMP = mov.BDCODEMP "
                            "and c500.BDCHAVE = mov.BDCHAVE)";
  if (std::find(FScriptUpdate.begin(), FScriptUpdate.end(), wStub) == FScriptUpdate.end()) FScriptUpdate.push_back(wStub);
  FScriptUpdate.push_back("update OKA_EMP_TC500ENT set " + wColuna + " = " + wPara + " where " +
                          GetCondCampoInt(wColuna, wDe) + " and " + prOnde);
}

// ---- import batch

namespace uTrocaGlobalEntradaMGR_ {


// The company's columns the differential needs.
struct TEmpresaDifAliq {
  bool DifAliq = false;
  bool NaoGeraC197 = false;
  int BaseEm = 0;
  int ConfSped = 0;
};

TEmpresaDifAliq EmpresaDifAliq(TConexaoBanco& prConexao, int prEmpresa) {
  TEmpresaDifAliq w;
  const auto r = prConexao.ConsultaSQL(
      "select upper(coalesce(e.BDDIFALIQ, 'FALSE')), upper(coalesce(e.BDDIFALIQ_NAOGERA_C197, 'FALSE')), "
      "coalesce(e.BDDIFALIQBASEEM, 0), coalesce(e.BDCODCONFICMSSPED, 0) from TEMPRESAS e where e.BDCODEMP = " +
      std::to_string(prEmpresa));
  if (r.empty()) return w;
  w.DifAliq = Trim(r[0][0].AsStringDef()) == "TRUE";
  w.NaoGeraC197 = Trim(r[0][1].AsStringDef()) == "TRUE";
  w.BaseEm = static_cast<int>(r[0][2].AsInt64Def());
  w.ConfSped = static_cast<int>(r[0][3].AsInt64Def());
  return w;
}

// The participant of the header in its manager's participant list (the staged or found
// participants), positioned on it; else nullptr.
TDAOFactory* ParticipanteDoLote(TDAOFactory& prMovimento) {
  auto* h = dynamic_cast<TLancamentoPadraoMGR*>(&prMovimento);
  TDAOFactory* t = h ? h->GetDAOTerceiros() : nullptr;
  if (!t || t->IsEmpty()) return nullptr;
  const int wTer = prMovimento.CampoInteiro("BDCODTER");
  for (const char* c : {"BDEDITCHAVE", "BDCODTER"})
    if (t->FindField(c) && t->SearchKey(c, {Variant(wTer)})) return t;
  return nullptr;
}

// The state of the stored participant prTer (code and abbreviation; 0 and empty when none).
std::pair<int, std::string> UFParticipante(TConexaoBanco& prConexao, int prTer) {
  const auto r = prConexao.ConsultaSQL("select u.BDCODUF, u.BDSIGLAUF from TTERCEIRO t join TCIDADE c on (c.BDCODCID = "
                                       "t.BDCODCID) join TUF u on (u.BDCODUF = c.BDCODUF) where t.BDCODTER = " +
                                       std::to_string(prTer));
  if (r.empty()) return {0, {}};
  return {static_cast<int>(r[0][0].AsInt64Def()), Trim(r[0][1].AsStringDef())};
}

// The C195 rows of the batch the writers add to: the review's dataset of them, else the header's
// C195 object.
TDAOFactory* C195DoLote(TDAOFactory& prMovimento) {
  if (TDAOFactory* c = TUtilImportacao_Padrao_Treeview::PesquisarDAOAgregado(&prMovimento, "tbOKA_EMP_TC195ENT")) return c;
  return TUtilImportacao_Padrao_Treeview::GetDAOAgregado(&prMovimento, "TOKA_EMP_TC195ENTMGR");
}

}  // namespace uTrocaGlobalEntradaMGR_

void TTrocaGlobalEntradaMGR::AlteraProdutos(TDAOFactory& prMovimento, TDAOFactory& prProdutos) {
  TTrocaGlobalLancamentoEntSaiMGR::AlteraProdutos(prMovimento, prProdutos);
  if (!FTipo2134.Pedido() || Indice2134(FTipo2134.De) == Indice2134(FTipo2134.Para)) return;
  TField* f = prProdutos.FindField("BDTIPO2134");
  if (!f || (f->IsNull() ? 0 : f->AsInteger()) != Indice2134(FTipo2134.De)) return;
  prProdutos.Edit();
  f->SetAsInteger(Indice2134(FTipo2134.Para));
  prProdutos.Post();
}

void TTrocaGlobalEntradaMGR::AjustaDiferencialAliquota(TDAOFactory& prMovimento, TDAOFactory& prItens) {
  TTrocaGlobalLancamentoEntSaiMGR::AjustaDiferencialAliquota(prMovimento, prItens);
  if (!FImportacao_TreeView || !EmpresaDifAliq(Conexao(), prItens.CampoInteiro("BDCODEMP")).DifAliq) return;
  // The automatic observations of the differential, with their adjustments, are written again
  // with the rows.
  if (auto* c = dynamic_cast<TOKA_EMP_TC195ENTMGR*>(
          TUtilImportacao_Padrao_Treeview::GetDAOAgregado(&prMovimento, "TOKA_EMP_TC195ENTMGR")))
    TOKA_EMP_TC195ENTMGR::DeleteLancamentoAutomaticoImp(c, &prMovimento);
  const std::string wPara = SoNumeros(Trim(FCFOP.Para));
  const auto n = Conexao().ConsultaSQL("select upper(coalesce(BDLANDIFALIQNAT, 'FALSE')) from OKA_BASE_TNATOP where "
                                       "BDCODNAT = " + (wPara.empty() ? std::string("0") : wPara.substr(0, 18)));
  const bool wGera = !n.empty() && Trim(n[0][0].AsStringDef()) == "TRUE";
  if (FImportacaoDifAliqPR)
    GerarDiferencialAliquotaPR(prMovimento, prItens, wGera);
  else if (FImportacaoDifAliq)
    GerarDiferencialAliquota(prMovimento, prItens, wGera);
}

void TTrocaGlobalEntradaMGR::GerarDiferencialAliquota(TDAOFactory& prMovimento, TDAOFactory& prItens, bool prGera) {
  auto* wDif = dynamic_cast<TOKA_EMP_TMOVPADRAODIFALIQMGR*>(
      TUtilImportacao_Padrao_Treeview::GetDAOAgregado(&prItens, "TOKA_EMP_TMOVENTDIFALIQMGR"));
  if (!wDif) return;
  const int wEmpresa = prItens.CampoInteiro("BDCODEMP");
  const int wChave = prItens.CampoInteiro("BDCHAVE");
  const int wOrdem = prItens.CampoInteiro("BDORDEM");
  TOKA_EMP_TMOVENTDIFALIQMGR::DeleteTodasAntecipacao(wDif, wEmpresa, wOrdem, wChave);
  if (!prGera) return;
  const TEmpresaDifAliq e = EmpresaDifAliq(Conexao(), wEmpresa);
  TImportacaoDifAliqPadrao& D = *FImportacaoDifAliq;
  D.InicializaVariaveis();
  D.DAODifAliq = wDif;
  D.CODEMP_Lay = wEmpresa;
  D.CHAVE_Lay = wChave;
  D.ORDEM_Lay = wOrdem;
  D.CODNAT_Lay = std::to_string(prItens.CampoInteiro("BDCODNAT"));
  D.BCDIFENTALIQ_Lay = prItens.CampoMoeda("BDBASEICMS").ToDouble();
  D.VLRITEMDIFENTALIQ_Lay = prItens.CampoMoeda("BDVLRCONTAB").ToDouble();
  // The item keeps the CST's code; the writer reads its number.
  D.CSTICMS_Lay = prItens.CampoTexto("BDCSTICMS");
  if (D.CSTICMS_Lay.empty() && prItens.CampoInteiro("BDCODCSTICMS") > 0) {
    const auto r = Conexao().ConsultaSQL("select BDCSTICMS from OKA_BASE_TTABCSTICMS where BDCODCSTICMS = " +
                                         std::to_string(prItens.CampoInteiro("BDCODCSTICMS")));
    if (!r.empty()) D.CSTICMS_Lay = Trim(r[0][0].AsStringDef());
  }
  D.CODUFTer = 0;
  if (TDAOFactory* t = ParticipanteDoLote(prMovimento)) D.CODUFTer = t->CampoInteiro("BDCODUFLAYOUT");
  if (D.CODUFTer <= 0) D.CODUFTer = UFParticipante(Conexao(), prMovimento.CampoInteiro("BDCODTER")).first;
  D.TipoDifAliq = e.BaseEm;
  D.OKA_EMP_TC195DAO = dynamic_cast<TOKA_EMP_TC195PADRAOMGR*>(C195DoLote(prMovimento));
  D.SiglaUF = GetUFEmpresa();
  D.CodConfSped = e.ConfSped;
  D.IsAltCFOPGridImp = true;
  D.SetRegistro(!e.NaoGeraC197);
}

void TTrocaGlobalEntradaMGR::GerarDiferencialAliquotaPR(TDAOFactory& prMovimento, TDAOFactory& prItens, bool prGera) {
  auto* wDif = dynamic_cast<TOKA_EMP_TMOVPADRAODIFPRMGR*>(
      TUtilImportacao_Padrao_Treeview::GetDAOAgregado(&prItens, "TOKA_EMP_TMOVENTDIFPRMGR"));
  if (!wDif) return;
  TDAOFactory* wProdutos = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(&prItens, "TOKA_EMP_TMOVPROENTMGR");
  const int wEmpresa = prItens.CampoInteiro("BDCODEMP");
  const int wChave = prItens.CampoInteiro("BDCHAVE");
  const int wOrdem = prItens.CampoInteiro("BDORDEM");
  TOKA_EMP_TMOVENTDIFPRMGR::DeleteTodasAntecipacao(wDif, wEmpresa, wOrdem, wChave);
  if (!prGera || !wProdutos || wProdutos->IsEmpty()) return;
  const TEmpresaDifAliq e = EmpresaDifAliq(Conexao(), wEmpresa);
  std::string wUFTer;
  if (TDAOFactory* t = ParticipanteDoLote(prMovimento)) wUFTer = Trim(t->CampoTexto("BDUFLAYOUT"));
  if (wUFTer.empty()) wUFTer = Trim(prMovimento.CampoTexto("BDSIGLAUFTER"));
  if (wUFTer.empty()) wUFTer = UFParticipante(Conexao(), prMovimento.CampoInteiro("BDCODTER")).second;
  const std::string wSigla = GetUFEmpresa();
  TImportacaoDifAliqPR& D = *FImportacaoDifAliqPR;
  D.DAODifAliqPR = wDif;
  TDAOFactory* wC195 = C195DoLote(prMovimento);
  if (!wProdutos->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(wEmpresa), Variant(wChave), Variant(wOrdem)})) return;
  for (; !wProdutos->Eof() && wProdutos->CampoInteiro("BDCODEMP") == wEmpresa &&
         wProdutos->CampoInteiro("BDCHAVE") == wChave && wProdutos->CampoInteiro("BDORDEM") == wOrdem;
       wProdutos->Next()) {
    D.InicializaVariaveis();
    D.CodEmpLay = wEmpresa;
    D.ChaveLay = wChave;
    D.OrdemLay = wOrdem;
    D.PercIntraLay = wProdutos->CampoMoeda("BDALIQICMS").ToDouble();
    double wBase = wProdutos->CampoMoeda("BDBCICMS").ToDouble();
    double wOrigem = wProdutos->CampoMoeda("BDVLRORIGINALICMS").ToDouble();
    D.UFTerLay = wUFTer.empty() ? std::string("#") : wUFTer;
    // A supplier whose line brings no ICMS base or no ICMS of origin is of the Simples Nacional:
    // the item value is the base.
    const bool wFornecedorSN = !(wBase > 0 && wOrigem > 0);
    if (wFornecedorSN) {
      wBase = wProdutos->CampoMoeda("BDVLRITEM").ToDouble();
      wOrigem = 0;
    }
    D.BaseCalculoLay = wBase;
    D.ICMSOrigemLay = wOrigem;
    D.OKA_EMP_TC195ENTDAO = dynamic_cast<TOKA_EMP_TC195PADRAOMGR*>(wC195);
    D.SiglaUF = wSigla;
    D.CodConfSped = e.ConfSped;
    if (D.RefImp <= 0) D.RefImp = GetReferenciaTroca();
    D.CODNAT_Lay = std::to_string(prItens.CampoInteiro("BDCODNAT"));
    D.SetRegistro(wFornecedorSN, !e.NaoGeraC197);
  }
}

}  // namespace escrita
