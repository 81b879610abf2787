// The global replace of incoming, outgoing and service entries: filter, statements and the
// regeneration of the accounting of the replaced entries.

#include "replace/uTrocaGlobalLancamentoEntSaiSerMGR.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

#include "entries/accounting/uContabilizacaoTemp.h"
#include "entries/accounting/uProcessoRecontabilizaItemLancamentoServico.h"
#include "entries/headers/InterpretaObservacao.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uTrocaGlobalLancamentoEntSaiSerMGR_ {

std::string LiteralTroca(const std::string& prTexto) {
  TTextoSQL w;
  w.Literal(prTexto);
  return w.Texto();
}

// The digits of a code typed (a nature "5102000", a participant), as a number's text; "0" for none.
std::string NumeroTroca(const std::string& prTexto) {
  const std::string d = SoNumeros(Trim(prTexto));
  if (d.empty()) return "0";
  return std::to_string(std::stoll(d.substr(0, 18)));
}

int NumeroIntTroca(const std::string& prTexto) { return static_cast<int>(std::stoll(NumeroTroca(prTexto))); }

// The value a tracked filter compares with (see GetCondicoesSQLCabecalho); false when the filter
// adds no condition.
bool ValorAcompanhado(const std::string& prFiltro, const TParTroca& prPar, bool prTrocou, bool prSubstituindo,
                      std::string& prValor) {
  if (!prSubstituindo && prTrocou) {
    if (AnsiUpperCase(Trim(prFiltro)) != AnsiUpperCase(Trim(prPar.De))) {
      prValor = Trim(prFiltro);
      return true;
    }
    if (prPar.Pedido()) {
      prValor = Trim(prPar.Para);
      return true;
    }
    return false;
  }
  prValor = Trim(prFiltro);
  return true;
}

bool CanceladaTroca(int prSituacao) {
  for (int c : TVerificaoNotasCanceladas::GetCodCanceladas())
    if (c == prSituacao) return true;
  return false;
}

// The markers of an observation template filled from the item's own columns.
struct TMarcadorColuna {
  const char* Marcador;
  const char* Coluna;
};
constexpr TMarcadorColuna cMarcadoresMercadoria[] = {
    {"VLRCONTAB", "BDVLRCONTAB"}, {"BASEICMS", "BDBASEICMS"},     {"VLRICMS", "BDVLRICMS"},
    {"ISENTASICMS", "BDISENTASICMS"}, {"OUTRASICMS", "BDOUTRASICMS"}, {"BASEIPI", "BDBASEIPI"},
    {"VLRIPI", "BDVLRIPI"},       {"ISENTASIPI", "BDISENTASIPI"}, {"OUTRASIPI", "BDOUTRASIPI"},
    {"BASEST", "BDBASEST"},       {"VLRST", "BDVLRST"},           {"REDBC", "BDREDBCICMS"},
    {"OUTROSIMP", "BDOUTROSIMP"}};
constexpr TMarcadorColuna cMarcadoresEntrada[] = {{"ICMSRET", "BDICMSRETENT"}};
constexpr TMarcadorColuna cMarcadoresServico[] = {
    {"VLRCONTAB", "BDVLRCONTAB"}, {"BASEISS", "BDBCISSSER"}, {"VLRISS", "BDVLRISSSER"},
    {"ISENTASISS", "BDISENTASISSSER"}, {"OUTRASISS", "BDOUTRASISSSER"}, {"BASEIR", "BDBCIRSER"},
    {"VLRIR", "BDVLRIRSER"}};

// The item columns of the kind's markers.
std::vector<TMarcadorColuna> MarcadoresItem(TTipoLancamentoYKTroca prTipo) {
  if (prTipo == tltServicoEmitido || prTipo == tltServicoRecebido)
    return {std::begin(cMarcadoresServico), std::end(cMarcadoresServico)};
  std::vector<TMarcadorColuna> r(std::begin(cMarcadoresMercadoria), std::end(cMarcadoresMercadoria));
  if (prTipo == tltEntrada) r.insert(r.end(), std::begin(cMarcadoresEntrada), std::end(cMarcadoresEntrada));
  return r;
}

}  // namespace uTrocaGlobalLancamentoEntSaiSerMGR_

using namespace uTrocaGlobalLancamentoEntSaiSerMGR_;

TTrocaGlobalLancamentoEntSaiSerMGR* TTrocaGlobalLancamentoEntSaiSerMGR::CreateMgr(TComponent* prOwner,
                                                                                 TTipoLancamentoYKTroca prTipo) {
  auto* w = CriaDAO<TTrocaGlobalLancamentoEntSaiSerMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  w->SetTipoLancamento(prTipo);
  return w;
}

// ---- filter

std::string TTrocaGlobalLancamentoEntSaiSerMGR::GetStrCFOP(TTipoCampoAlterandoTroca prTipoCampo) {
  std::string v;
  if (!ValorAcompanhado(FCODNAT, FCFOP, FTrocouCFOP, prTipoCampo == tcaCFOP, v)) return NumeroTroca(FCODNAT);
  return NumeroTroca(v);
}

std::string TTrocaGlobalLancamentoEntSaiSerMGR::GetCondicoesSQLCabecalho(TTipoCampoAlterandoTroca prTipoCampo,
                                                                        const std::string& prAlias,
                                                                        bool prIgnoraProdutos) {
  std::string w = TTroca_Global_lancamento_Padrao_YKMGR::GetCondicoesSQLCabecalho(prTipoCampo, prAlias, prIgnoraProdutos);
  const std::string p = prAlias.empty() ? std::string() : prAlias + ".";
  const std::string e = std::to_string(FEmpresa);
  if (!Trim(FCODNAT).empty()) {
    w = GetCondicaoAnd(w, p + "BDCHAVE IN (SELECT BDCHAVE FROM " + GetTabelaItens() + " WHERE BDCODEMP = " + e +
                              " AND BDCODNAT = " + GetStrCFOP(prTipoCampo) + ")");
    if (!FTrocouCFOP) FTrocouCFOP = prTipoCampo == tcaCFOP;
  }
  std::string v;
  if (!Trim(FESPECIE).empty()) {
    if (ValorAcompanhado(FESPECIE, FEspecie, FTrocouEspecie, prTipoCampo == tcaEspecie, v))
      w = GetCondicaoAnd(w, "Upper(" + p + "BDESPECIE) = " + LiteralTroca(AnsiUpperCase(v)));
    if (!FTrocouEspecie) FTrocouEspecie = prTipoCampo == tcaEspecie;
  }
  if (FCheckSerie || !Trim(FSERIE).empty()) {
    if (ValorAcompanhado(FCheckSerie ? std::string() : FSERIE, FSerie, FTrocouSerie, prTipoCampo == tcaSerie, v))
      w = GetCondicaoAnd(w, GetCondCampoStr(p + "BDSERIE", v));
    if (!FTrocouSerie) FTrocouSerie = prTipoCampo == tcaSerie;
  }
  if (FCheckSUBSERIE || !Trim(FSUBSERIE).empty()) {
    if (ValorAcompanhado(FCheckSUBSERIE ? std::string() : FSUBSERIE, FSubSerie, FTrocouSubSerie,
                         prTipoCampo == tcaSubSerie, v))
      w = GetCondicaoAnd(w, GetCondCampoStr(p + "BDSUBSERIE", v));
    if (!FTrocouSubSerie) FTrocouSubSerie = prTipoCampo == tcaSubSerie;
  }
  if (FCODSITNFFiltro >= 0) {
    const std::string f = std::to_string(FCODSITNFFiltro);
    if (!ValorAcompanhado(f, FSituacao, FTrocouSituacao, prTipoCampo == tcaSituacao, v)) v = "0";
    w = GetCondicaoAnd(w, p + "BDCODSITNF = " + NumeroTroca(v));
    if (!FTrocouSituacao) FTrocouSituacao = prTipoCampo == tcaSituacao;
  }
  if (!prIgnoraProdutos)
    if (const std::string c = GetCondicoesSQLCentroCusto(prAlias, false); !c.empty()) w = GetCondicaoAnd(w, c);
  return w;
}

std::string TTrocaGlobalLancamentoEntSaiSerMGR::GetCondicoesSQLCFOP(const std::string& prAlias, bool prUsaNaturezaDe) {
  std::string wNat;
  if (!Trim(FCODNAT).empty()) wNat = GetStrCFOP(tcaNenhum);
  if (prUsaNaturezaDe && !Trim(FCFOP.De).empty()) wNat = NumeroTroca(FCFOP.De);
  if (wNat.empty()) return {};
  return "(" + prAlias + ".BDORDEM IN (SELECT x.BDORDEM FROM " + GetTabelaItens() + " x WHERE x.BDCODEMP = " + prAlias +
         ".BDCODEMP AND x.BDCHAVE = " + prAlias + ".BDCHAVE AND x.BDCODNAT = " + wNat + "))";
}

std::string TTrocaGlobalLancamentoEntSaiSerMGR::RestricaoLancamento(const std::string& prColunaChave,
                                                                   TTipoCampoAlterandoTroca prTipoCampo,
                                                                   bool prIgnoraProdutos) {
  return prColunaChave + " IN (SELECT MOV.BDCHAVE FROM " + GetTabelaMovimento() + " MOV WHERE " +
         GetCondicoesSQLCabecalho(prTipoCampo, "MOV", prIgnoraProdutos) + ")";
}

std::string TTrocaGlobalLancamentoEntSaiSerMGR::ModeloDoisDigitos(const std::string& prModelo) {
  std::string w = Trim(prModelo);
  while (w.size() < 2) w = "0" + w;
  return w;
}

bool TTrocaGlobalLancamentoEntSaiSerMGR::ModeloNaMesmaFamilia(const std::string& prDe, const std::string& prPara) {
  static const std::vector<std::vector<std::string>> cFamilias{
      {"01", "1B", "04", "55", "65"},
      {"07", "08", "09", "10", "11", "26", "27", "57", "67"},
      {"21", "22"},
      {"06", "28", "29"}};
  auto wFamilia = [](const std::string& prModelo) {
    const std::string m = AnsiUpperCase(ModeloDoisDigitos(prModelo));
    for (size_t i = 0; i < cFamilias.size(); ++i)
      for (const auto& f : cFamilias[i])
        if (f == m) return static_cast<int>(i);
    return -1;
  };
  const int f = wFamilia(prDe);
  if (f >= 0) return wFamilia(prPara) == f;
  return ModeloDoisDigitos(prDe) != "02" && ModeloDoisDigitos(prPara) != "02";
}

// ---- preparation

void TTrocaGlobalLancamentoEntSaiSerMGR::BeforeExecute() {
  FTrocouCFOP = FTrocouEspecie = FTrocouSerie = FTrocouSubSerie = FTrocouSituacao = false;
  TTroca_Global_lancamento_Padrao_YKMGR::BeforeExecute();
  FTrocouCFOP = FTrocouEspecie = FTrocouSerie = FTrocouSubSerie = FTrocouSituacao = false;
  if (FQtdSelecionados == 0) return;
  // A participant put in place must exist.
  if (FParticipante.Pedido() && NumeroIntTroca(FParticipante.Para) > 0) {
    const auto r = Conexao().ConsultaSQL("select count(*) from TTERCEIRO where BDCODTER = " + NumeroTroca(FParticipante.Para));
    if (r.empty() || r[0][0].AsInt64Def() == 0)
      SetInconsistencias("Participante " + NumeroTroca(FParticipante.Para) + " não cadastrado.",
                         " Cadastre-o antes da troca.");
  }
  // A product put in place on goods lines must be in the company's registry: the files describe
  // every item their lines name (0200), and an unregistered one has nothing to describe it.
  if ((FTipoLancamento == tltEntrada || FTipoLancamento == tltSaida) && FProduto.Pedido() &&
      NumeroIntTroca(FProduto.Para) > 0) {
    const std::string wPara = NumeroTroca(FProduto.Para);
    const auto r = Conexao().ConsultaSQL("select count(*) from TCADPRO_VINC where BDCODEMP = " + std::to_string(FEmpresa) +
                                         " and BDCODPROD = " + LiteralTroca(wPara));
    if (r.empty() || r[0][0].AsInt64Def() == 0)
      SetInconsistencias("Produto " + wPara + " não cadastrado na empresa " + std::to_string(FEmpresa) + ".",
                         " Use um produto de \"escrita produtos listar --empresa " + std::to_string(FEmpresa) + "\".");
  }
  // A development put in place must be one of the company's.
  if (FEmpreendimento.Pedido() && !CodigoTroca(FEmpreendimento.Para).empty() && CodigoTroca(FEmpreendimento.Para) != "0") {
    const std::string wPara = CodigoTroca(FEmpreendimento.Para);
    const auto r = Conexao().ConsultaSQL("select count(*) from OKA_EMP_TCADEMPREENDIMENTO where BDCODEMP = " +
                                         std::to_string(FEmpresa) + " and BDCODEMPREENDIMENTO = " + wPara);
    if (r.empty() || r[0][0].AsInt64Def() == 0)
      SetInconsistencias("Empreendimento " + wPara + " não cadastrado na empresa " + std::to_string(FEmpresa) + ".",
                         " Cadastre-o antes da troca.");
  }
  VerificaLancamentosComCC();
  // The services' accounting is made again item by item on the accounts of each nature: an
  // apportioned item loses its lines' postings, which the user is asked about.
  if ((FTipoLancamento == tltServicoEmitido || FTipoLancamento == tltServicoRecebido) && DeveRecontabilizar()) {
    const auto r = Conexao().ConsultaSQL(
        "select first 1 1 from OKA_EMP_TMOVRATSER d join TMP_OKA_EMP_TMOVTROCA t on (t.BDCODEMP = d.BDCODEMP and "
        "t.BDCHAVE = d.BDCHAVE) where d.BDCODEMP = " + std::to_string(FEmpresa));
    if (!r.empty() &&
        !Pergunta("Existem lançamentos com rateio, ao optar em efetuar a troca, a contabilização das notas serão feitas "
                  "na conta da CFOP padrão.\rDeseja continuar a troca?"))
      return;
  }
  // A situation that cancels entries with installments deletes them: asked first.
  if (FSituacao.Pedido() && !Trim(FSituacao.De).empty() && !Trim(FSituacao.Para).empty() &&
      !CanceladaTroca(NumeroIntTroca(FSituacao.De)) && CanceladaTroca(NumeroIntTroca(FSituacao.Para))) {
    const auto r = Conexao().ConsultaSQL(
        "select first 1 1 from " + GetTabelaParcelamento() + " P where P.BDCODEMP = " + std::to_string(FEmpresa) +
        " and " + GetWhereChaveBetween("P", "BDCHAVE", true) + " P.BDCHAVE IN (SELECT MOV.BDCHAVE FROM " +
        GetTabelaMovimento() + " MOV WHERE " + GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false) + " AND " +
        GetCondCampoInt("MOV.BDCODSITNF", FSituacao.De) + ")");
    if (!r.empty() &&
        !Pergunta("Existem parcelas vinculadas aos documentos filtrados, caso prossiga as parcelas serão excluídas!\r"
                  "Deseja continuar a troca?"))
      return;
  }
}

bool TTrocaGlobalLancamentoEntSaiSerMGR::EmpresaSimplesNacional() {
  const auto r = Conexao().ConsultaSQL("SELECT FIRST 1 coalesce(SP.BDCODENQFED, 0) FROM SP_CONSULTAEMPRESAS_SIS(" +
                                       std::to_string(GetReferenciaTroca()) + ", " + std::to_string(FEmpresa) +
                                       ", NULL) SP");
  const int64_t e = r.empty() ? 0 : r[0][0].AsInt64Def();
  return e == 1 || e == 2;
}

bool TTrocaGlobalLancamentoEntSaiSerMGR::PedeTrocaNatureza() const {
  // A para nature, and a de nature that differs, or none with a nature filter that differs.
  return !Trim(FCFOP.Para).empty() &&
         ((!Trim(FCFOP.De).empty() && FCFOP.Pedido()) ||
          (Trim(FCFOP.De).empty() && !Trim(FCODNAT).empty() && Trim(FCODNAT) != Trim(FCFOP.Para)));
}

bool TTrocaGlobalLancamentoEntSaiSerMGR::PodeAplicarPlanoCCAuto() const {
  const bool wNatureza = PedeTrocaNatureza();
  const bool wParticipante = FParticipante.Pedido() && NumeroIntTroca(FParticipante.Para) > 0;
  return wNatureza || wParticipante || AlteraCondicaoPagamento();
}

void TTrocaGlobalLancamentoEntSaiSerMGR::ChavesPlanoCCAuto(int prReferencia) {
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  const std::string d = GetCampoData("m");
  c.ExecSQL("delete from TMP_OKA_EMP_TPLANOCCAUTO_CHAVES where BDCODEMP = " + e);
  c.ExecSQL("insert into TMP_OKA_EMP_TPLANOCCAUTO_CHAVES (BDCODEMP, BDCHAVE, BDORDEM) select i.BDCODEMP, i.BDCHAVE, "
            "i.BDORDEM from TMP_OKA_EMP_TMOVTROCA t join " + GetTabelaMovimento() + " m on (m.BDCODEMP = t.BDCODEMP and "
            "m.BDCHAVE = t.BDCHAVE) join " + GetTabelaItens() + " i on (i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = "
            "m.BDCHAVE) where t.BDCODEMP = " + e +
            (prReferencia > 0 ? " and extract(year from " + d + ") * 100 + extract(month from " + d + ") = " +
                                    std::to_string(prReferencia)
                              : std::string()));
}

void TTrocaGlobalLancamentoEntSaiSerMGR::VerificaLancamentosComCC() {
  if (FTrocaAbortada == 2 || !PodeAplicarPlanoCCAuto()) return;
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa), r = std::to_string(GetReferenciaTroca());
  const auto wPlano = c.ConsultaSQL("select first 1 coalesce(BDCODPLANOCCAUTO, 0) from OKA_BASE_TEMPPARINTEG where "
                                    "BDCODEMP = " + e + " and BDREFEMP <= " + r + " order by BDREFEMP desc");
  if (wPlano.empty() || wPlano[0][0].AsInt64Def() == 0) return;
  ChavesPlanoCCAuto(0);
  const auto w = c.ConsultaSQL("SELECT BDAPLICOU FROM SP_APLICA_PLANO_CC_AUTO(" + LiteralTroca(GetSufixo()) + ", " + e +
                               ", " + r + ", 1, 0, 0, 0, 1)");
  c.ExecSQL("delete from TMP_OKA_EMP_TPLANOCCAUTO_CHAVES where BDCODEMP = " + e);
  if (w.size() == 1 && !w[0][0].IsNull() && w[0][0].AsBoolean())
    Pergunta("Existem lançamentos com CC, ao optar em efetuar a troca, o CC será utilizado conforme plano do CC "
             "automático, se houver.\rDeseja continuar a troca?");
}

void TTrocaGlobalLancamentoEntSaiSerMGR::AplicaPlanoCCAutoBanco() {
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  if (c.ConsultaSQL("select first 1 1 from OKA_BASE_TEMPPARINTEG where BDCODEMP = " + e +
                    " and coalesce(BDCODPLANOCCAUTO, 0) > 0").empty())
    return;
  const std::string d = GetCampoData("m");
  const auto wMeses = c.ConsultaSQL("select distinct extract(year from " + d + ") * 100 + extract(month from " + d +
                                    ") from TMP_OKA_EMP_TMOVTROCA t join " + GetTabelaMovimento() +
                                    " m on (m.BDCODEMP = t.BDCODEMP and m.BDCHAVE = t.BDCHAVE) where t.BDCODEMP = " + e);
  for (const auto& l : wMeses) {
    if (l[0].IsNull()) continue;
    const std::string r = std::to_string(l[0].AsInt64Def());
    ChavesPlanoCCAuto(static_cast<int>(l[0].AsInt64Def()));
    c.ExecSQL("EXECUTE PROCEDURE SP_APLICA_PLANO_CC_AUTO(" + LiteralTroca(GetSufixo()) + ", " + e + ", " + r +
              ", 0, 0, 0, 0, 1)");
  }
  // The plan's log of stored rows is read by nobody here.
  c.ExecSQL("delete from TMP_OKA_EMP_TPLANOCCAUTO_LOG");
}

bool TTrocaGlobalLancamentoEntSaiSerMGR::DeveRecontabilizar() const {
  const bool wNatureza = PedeTrocaNatureza();
  const bool wParticipante = FParticipante.Pedido() && NumeroIntTroca(FParticipante.Para) > 0;
  const bool wSituacao = FSituacao.Pedido() && !Trim(FSituacao.De).empty() && !Trim(FSituacao.Para).empty();
  // The withholdings post on the accounts of their receipt code, when it has its own.
  const bool wReceita = FReceitaPIS.Pedido() || FReceitaCOFINS.Pedido() || FReceitaCSLL.Pedido() ||
                        (FReceitaINSS.Pedido() && !GetTabelaMovimentoRetINSS().empty());
  // The payment condition chooses the accounts of the value (cash, on credit, other).
  // The items of an SCP post in the SCP's books.
  return wNatureza || wParticipante || wSituacao || wReceita || AlteraCondicaoPagamento() || FSCP.Pedido();
}

// ---- statements

void TTrocaGlobalLancamentoEntSaiSerMGR::ScriptNatureza() {
  const std::string wDe = NumeroTroca(FCFOP.De);
  const std::string wPara = NumeroTroca(FCFOP.Para);
  const std::string e = std::to_string(FEmpresa);
  // A nature of another group of CFOP (entry, exit) leaves the entries pending.
  if (wDe.substr(0, 1) != wPara.substr(0, 1))
    AddStatus(GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false) + " AND EXISTS (SELECT 1 FROM " + GetTabelaItens() +
                  " X WHERE X.BDCODEMP = MOV.BDCODEMP AND X.BDCHAVE = MOV.BDCHAVE AND X.BDCODNAT = " + wDe + ")",
              4, Trim(FCFOP.De), Trim(FCFOP.Para));
  // What derives from the de nature goes while the items still carry it.
  if (!GetHugeFileForTpIntegracao()) DeleteSN(false);
  if (FTipoLancamento == tltEntrada) DeleteLancamentoAuxiliares("ANT");
  if (FTipoLancamento == tltEntrada || FTipoLancamento == tltSaida) DeleteLancamentoAuxiliares("DIF");
  SetDadosAuxiliaresEstaduais();
  std::string w = "update " + GetTabelaItens() + " I set I.BDCODNAT = " + wPara + " where " +
                  GetCondCampoInt("I.BDCODNAT", FCFOP.De) + " and I.BDCODEMP = " + e + " and " +
                  GetWhereChaveBetween("I", "BDCHAVE", true) + RestricaoLancamento("I.BDCHAVE", tcaCFOP, true);
  // Only the items of the cost-centre filter.
  if (const std::string c = GetCondicoesSQLCentroCusto("I", true); !c.empty()) w += " and " + c;
  FScriptUpdate.push_back(w);
  if (EmpresaSimplesNacional()) MontaScriptSN(false);
  // A nature of the 5929 and 6929 groups: the regular entries become extemporaneous documents (8).
  if ((wPara >= "5929000" && wPara <= "5929999") || (wPara >= "6929000" && wPara <= "6929999"))
    FScriptUpdate.push_back("update " + GetTabelaMovimento() + " MOV set MOV.BDCODSITNF = 8 where MOV.BDCODSITNF = 0 and " +
                            GetCondicoesSQLCabecalho(tcaSituacao, "MOV", false));
}

void TTrocaGlobalLancamentoEntSaiSerMGR::ScriptCampoTexto(const char* prColuna, const TParTroca& prPar,
                                                         TTipoCampoAlterandoTroca prTipo) {
  const std::string c = std::string("MOV.") + prColuna;
  FScriptUpdate.push_back("update " + GetTabelaMovimento() + " MOV set " + c + " = " + LiteralTroca(Trim(prPar.Para)) +
                          " where " + GetCondCampoStr(c, prPar.De) + " and " +
                          GetCondicoesSQLCabecalho(prTipo, "MOV", false));
}

void TTrocaGlobalLancamentoEntSaiSerMGR::ScriptSituacao() {
  const std::string wPara = NumeroTroca(FSituacao.Para);
  if (!CanceladaTroca(NumeroIntTroca(FSituacao.De)) && CanceladaTroca(NumeroIntTroca(wPara)) && FTrocaAbortada == 1)
    FScriptUpdate.push_back("delete from " + GetTabelaParcelamento() + " P where P.BDCODEMP = " +
                            std::to_string(FEmpresa) + " and " + GetWhereChaveBetween("P", "BDCHAVE", true) +
                            "P.BDCHAVE IN (SELECT MOV.BDCHAVE FROM " + GetTabelaMovimento() + " MOV WHERE " +
                            GetCondicoesSQLCabecalho(tcaSituacao, "MOV", false) + " AND " +
                            GetCondCampoInt("MOV.BDCODSITNF", FSituacao.De) + ")");
  FScriptUpdate.push_back("update " + GetTabelaMovimento() + " MOV set MOV.BDCODSITNF = " + wPara + " where " +
                          GetCondCampoInt("MOV.BDCODSITNF", FSituacao.De) + " and " +
                          GetCondicoesSQLCabecalho(tcaSituacao, "MOV", false));
}

void TTrocaGlobalLancamentoEntSaiSerMGR::ScriptParticipante() {
  // The settlements' complements are read while the entries still have the de participant.
  MontaScriptContabParcelas();
  FScriptUpdate.push_back("update " + GetTabelaMovimento() + " MOV set MOV.BDCODTER = " + NumeroTroca(FParticipante.Para) +
                          " where " + GetCondCampoInt("MOV.BDCODTER", FParticipante.De) + " and " +
                          GetCondicoesSQLCabecalho(tcaParticipante, "MOV", false));
}

void TTrocaGlobalLancamentoEntSaiSerMGR::MontaScriptContabParcelas() {
  const std::string e = std::to_string(FEmpresa), wPara = NumeroTroca(FParticipante.Para), k = GetSufixo();
  // The names replaced: those of the de participant(s) of the selected entries, newest first.
  std::vector<std::string> wVelhos;
  for (const auto& l : Conexao().ConsultaSQL(
           "select distinct TER.BDNOMETER from TTERCEIRO TER where TER.BDCODTER in (select MOV.BDCODTER from " +
           GetTabelaMovimento() + " MOV join TMP_OKA_EMP_TMOVTROCA T on (T.BDCODEMP = MOV.BDCODEMP and T.BDCHAVE = "
           "MOV.BDCHAVE) where MOV.BDCODEMP = " + e + " and " + GetCondCampoInt("MOV.BDCODTER", FParticipante.De) +
           ") and TER.BDCODTER <> " + wPara)) {
    const std::string n = Trim(l[0].AsStringDef());
    if (!n.empty()) wVelhos.push_back(n);
  }
  if (wVelhos.empty()) return;
  const auto wNome = Conexao().ConsultaSQL("select BDNOMETER from TTERCEIRO where BDCODTER = " + wPara);
  const std::string wNovo = wNome.empty() ? std::string() : Trim(wNome[0][0].AsStringDef());
  if (wNovo.empty()) return;
  // The postings of the settlements of the selected entries that hold de, through the run's table of
  // selected entries (any number of them).
  // The postings live in the books of the link's accounting company.
  for (const auto& l : Conexao().ConsultaSQL(
           "select VLAN.BDCODEMP, VLAN.BDCHAVE, VLAN.BDCOMPL from TOL_OKA_EMP_TMOV" + k + "PARPGTO A join "
           "TMP_OKA_EMP_TMOVTROCA T on (T.BDCODEMP = A.BDCODEMP and T.BDCHAVE = A.BDCHAVELAN) join " +
           GetTabelaMovimento() + " MOV on (MOV.BDCODEMP = T.BDCODEMP and MOV.BDCHAVE = T.BDCHAVE) join "
           "QNAB_EMPRESAS_TLAN VLAN on (VLAN.BDCODEMP = coalesce(A.BDCODEMPNAB, A.BDCODEMP) and VLAN.BDCHAVE = A.BDCHAVE) "
           "where A.BDCODEMP = " + e + " and " + GetCondCampoInt("MOV.BDCODTER", FParticipante.De))) {
    const std::string wAntes = l[2].AsStringDef();
    std::string wDepois = wAntes;
    for (const std::string& v : wVelhos) wDepois = TrocaPalavraTroca(wDepois, v, wNovo);
    if (wDepois == wAntes) continue;
    FScriptUpdate.push_back("update QNAB_EMPRESAS_TLAN T set T.BDCOMPL = " +
                            LiteralTroca(TInterpretaObservacaoMGR::Corta(wDepois, 250)) + " where T.BDCODEMP = " +
                            std::to_string(l[0].AsInt64Def()) + " and T.BDCHAVE = " + std::to_string(l[1].AsInt64Def()));
  }
}

void TTrocaGlobalLancamentoEntSaiSerMGR::ScriptCST(bool prPIS) {
  const TParTroca& wPar = prPIS ? FCSTPIS : FCSTCOFINS;
  const std::string wColuna = prPIS ? "P.BDCODCSTPIS" : "P.BDCODCSTCOF";
  const std::string wOutra = prPIS ? "P.BDCODCSTCOF" : "P.BDCODCSTPIS";
  const bool wDeVazio = Trim(wPar.De).empty();
  const int wDeNum = wDeVazio ? -1 : NumeroIntTroca(wPar.De);
  const int wParaNum = NumeroIntTroca(wPar.Para);
  const std::string wDe = wDeVazio ? std::string() : std::to_string(CodigoCST(prPIS, wPar.De));
  const std::string wPara = Trim(wPar.Para).empty() ? std::string(" NULL ") : std::to_string(CodigoCST(prPIS, wPar.Para));
  const std::string e = std::to_string(FEmpresa);
  const std::string wTabela = GetTabelaMovimentoProd();
  const std::string wRestricao = GetWhereChaveBetween("P", "BDCHAVE", true) + RestricaoLancamento("P.BDCHAVE", tcaNenhum, true);
  const std::string wNat = GetCondicoesSQLCFOP("P", false);
  // From a non-taxed code to a taxed one, the lines without the tax leave their entries pending.
  const bool wEntrada = FTipoLancamento == tltEntrada;
  const bool wNaoTributado = wEntrada ? ((wDeNum >= 70 && wDeNum <= 75) || wDeNum == 98 || wDeNum == 99)
                                      : ((wDeNum >= 7 && wDeNum <= 9) || wDeNum == 49);
  const bool wTributado = wEntrada ? (wParaNum >= 50 && wParaNum <= 67) : (wParaNum >= 1 && wParaNum <= 6);
  if (!wDeVazio && wNaoTributado && wTributado && FTipoLancamento != tltServicoEmitido &&
      FTipoLancamento != tltServicoRecebido)
    AddStatus(GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false) + " AND EXISTS (SELECT 1 FROM " + wTabela +
                  " P WHERE P.BDCODEMP = MOV.BDCODEMP AND P.BDCHAVE = MOV.BDCHAVE AND " + wColuna + " = " + wDe +
                  " AND " + (prPIS ? "P.BDVLRPIS" : "P.BDVLRCOFINS") + " = 0" + GetCondicaoProduto("P") + ")",
              prPIS ? 21 : 22, Trim(wPar.De), Trim(wPar.Para));
  std::string wSet = wColuna.substr(2) + " = " + wPara;
  if (FTipoLancamento == tltSaida) {
    const int wOutraDe = NumeroIntTroca(prPIS ? FCSTCOFINS.De : FCSTPIS.De);
    if (wParaNum == 3)
      wSet += " , BDPISCOFQTD = 'TRUE' ";
    else if (wDeNum == 3 && wOutraDe != 3)
      wSet += " , BDPISCOFQTD = iif(" + wOutra + " = " + std::to_string(CodigoCST(!prPIS, "3")) + ",'TRUE','FALSE') ";
  }
  FScriptUpdate.push_back("update " + wTabela + " P set " + wSet + " where " +
                          GetCondCampoInt(wColuna, wDe) + " and P.BDCODEMP = " + e + " and " + wRestricao +
                          (wNat.empty() ? std::string() : " and " + wNat) + GetCondicaoProduto("P"));
}

void TTrocaGlobalLancamentoEntSaiSerMGR::ScriptProduto() {
  const bool wServico = FTipoLancamento == tltServicoEmitido || FTipoLancamento == tltServicoRecebido;
  const std::string wTabela = GetTabelaMovimentoProd();
  const std::string e = std::to_string(FEmpresa);
  auto wValor = [&](const std::string& prCodigo) {
    return wServico ? LiteralTroca(Trim(prCodigo)) : NumeroTroca(prCodigo);
  };
  if (!Trim(FProduto.De).empty()) {
    const std::string wNat = GetCondicoesSQLCFOP("P", false);
    FScriptUpdate.push_back("update " + wTabela + " P set P.BDCODPROD = " + wValor(FProduto.Para) +
                            " where P.BDCODPROD = " + wValor(FProduto.De) + " and P.BDCODEMP = " + e + " and " +
                            GetWhereChaveBetween("P", "BDCHAVE", true) + RestricaoLancamento("P.BDCHAVE", tcaNenhum, true) +
                            (wNat.empty() ? std::string() : " and " + wNat) + GetCondicaoProduto("P"));
    return;
  }
  // With no de product, each item of the entries that has no product line gets one of the para
  // product (quantity 1, or item number 1 for services, and the item's accounting value); the
  // entries that receive one are left pending.
  const std::string wSemProduto = "not exists (select 1 from " + wTabela +
                                  " p where p.BDCODEMP = i.BDCODEMP and p.BDCHAVE = i.BDCHAVE and p.BDORDEM = i.BDORDEM)";
  const std::string wNat = GetCondicoesSQLCFOP("i", false);
  AddStatus(GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false) + " AND EXISTS (SELECT 1 FROM " + GetTabelaItens() +
                " i WHERE i.BDCODEMP = MOV.BDCODEMP AND i.BDCHAVE = MOV.BDCHAVE AND " + wSemProduto +
                (wNat.empty() ? std::string() : " AND " + wNat) + ")",
            8, std::string(), std::string());
  FScriptUpdate.push_back(
      "insert into " + wTabela +
      (wServico ? " (bdcodemp, bdchave, bdordem, bdnum_item, bdcodprod, bdvl_item) select i.BDCODEMP, i.BDCHAVE, "
                  "i.BDORDEM, 1, "
                : " (bdcodemp, bdchave, bdordem, bdcodprod, BDQTDITEM, BDVLRITEM) select i.BDCODEMP, i.BDCHAVE, i.BDORDEM, ") +
      wValor(FProduto.Para) + (wServico ? ", sum(i.BDVLRCONTAB)" : ", 1, sum(i.BDVLRCONTAB)") + " from " +
      GetTabelaItens() + " i where i.BDCODEMP = " + e + " and " + GetWhereChaveBetween("i", "BDCHAVE", true) +
      RestricaoLancamento("i.BDCHAVE", tcaNenhum, true) + (wNat.empty() ? std::string() : " and " + wNat) + " and " +
      wSemProduto + " group by i.BDCODEMP, i.BDCHAVE, i.BDORDEM");
}

void TTrocaGlobalLancamentoEntSaiSerMGR::AddScriptUpdate() {
  TTroca_Global_lancamento_Padrao_YKMGR::AddScriptUpdate();
  const bool wNatureza = PedeTrocaNatureza();
  if (wNatureza) ScriptNatureza();
  if (FEspecie.Pedido()) ScriptCampoTexto("BDESPECIE", FEspecie, tcaEspecie);
  if (FSerie.Pedido()) ScriptCampoTexto("BDSERIE", FSerie, tcaSerie);
  if (FSubSerie.Pedido()) ScriptCampoTexto("BDSUBSERIE", FSubSerie, tcaSubSerie);
  if (FSituacao.Pedido() && !Trim(FSituacao.De).empty() && !Trim(FSituacao.Para).empty()) ScriptSituacao();
  if (FProduto.Pedido() && !Trim(FProduto.Para).empty()) ScriptProduto();
  if (FCSTCOFINS.Pedido()) ScriptCST(false);
  if (FCSTPIS.Pedido()) ScriptCST(true);
  if (FParticipante.Pedido() && NumeroIntTroca(FParticipante.Para) > 0) ScriptParticipante();
  if (FSCP.Pedido()) ScriptSCP();
  if (FMoeda.Pedido()) ScriptMoeda();
  ScriptDeducoes();
  if (FEmpreendimento.Pedido() && CodigoTroca(FEmpreendimento.De) != CodigoTroca(FEmpreendimento.Para))
    ScriptEmpreendimento();
  if (FObservacao.Pedido() && CodigoTroca(FObservacao.De) != CodigoTroca(FObservacao.Para)) ScriptObservacao();
  if (PedeAjustesDevolucao()) ScriptAjustesDevolucao();
}

// ---- PIS/COFINS adjustments of returns (M220/M620) -------------------------------------------------

bool TTrocaGlobalLancamentoEntSaiSerMGR::PedeAjustesDevolucao() const {
  if (FTipoLancamento != tltEntrada || GetHugeFileForTpIntegracao()) return false;
  auto wCredita = [](const std::string& prCST) {
    const std::string n = CodigoTroca(prCST);
    return n == "50" || n == "98";
  };
  if (FCSTPIS.Pedido() && CodigoTroca(FCSTPIS.De) != CodigoTroca(FCSTPIS.Para) &&
      (wCredita(FCSTPIS.De) || wCredita(FCSTPIS.Para)))
    return true;
  const std::string wPara = CodigoTroca(FCFOP.Para), wDe = CodigoTroca(FCFOP.De), wFiltro = CodigoTroca(FCODNAT);
  return !wPara.empty() && ((!wDe.empty() && wDe != wPara) || (wDe.empty() && !wFiltro.empty() && wFiltro != wPara));
}

bool TTrocaGlobalLancamentoEntSaiSerMGR::NaturezaDevolucao(int prCodNat) {
  static constexpr int cCFOPsDevolucao[] = {1201, 2201, 1202, 2202, 1203, 2203, 1204, 2204, 1410,
                                            1411, 2410, 2411, 1414, 1415, 2414, 2415, 1949, 2949};
  const int wCFOP = prCodNat >= 1000000 ? prCodNat / 1000 : prCodNat;
  return std::find(std::begin(cCFOPsDevolucao), std::end(cCFOPsDevolucao), wCFOP) != std::end(cCFOPsDevolucao);
}

bool TTrocaGlobalLancamentoEntSaiSerMGR::DevolucaoComCredito(int prCodNat) {
  if (prCodNat <= 0 || !NaturezaDevolucao(prCodNat)) return false;
  if (FCreditoDevolucao < 0) {
    // The company's contributions parameters at the run's reference: cumulative incidence with credit
    // on returns.
    TComponent wDono(nullptr);
    TSQLMGR* q = TSQLMGR::CreateMgr(&wDono);
    q->SetCompentencia(GetReferenciaTroca());
    q->CommandText("select BDINCTRIB+1 as BDCONFINCTRIB, BDCREDITODEV from VW_INT_SPEDPISCOFINS_REF where BDCODEMP = " +
                       std::to_string(FEmpresa),
                   eaOpen);
    FCreditoDevolucao = !q->IsEmpty() && TDAOFactory::CampoInteiro(q, "BDCONFINCTRIB") == 2 &&
                                !q->FN("BDCREDITODEV").IsNull() && q->FN("BDCREDITODEV").AsBoolean()
                            ? 1
                            : 0;
  }
  if (FCreditoDevolucao == 0) return false;
  const auto r = Conexao().ConsultaSQL("select BDDEVOL from OKA_BASE_TNATOP where BDCODNAT = " + std::to_string(prCodNat));
  return !r.empty() && !r[0][0].IsNull() && UpperCase(Trim(r[0][0].AsStringDef())) == "TRUE";
}

void TTrocaGlobalLancamentoEntSaiSerMGR::ScriptAjustesDevolucao() {
  FCreditoDevolucao = -1;
  const std::string e = std::to_string(FEmpresa);
  const std::string wDeCST = CodigoTroca(FCSTPIS.De), wParaCST = CodigoTroca(FCSTPIS.Para);
  const bool wParaCredita = FCSTPIS.Pedido() && (wParaCST == "50" || wParaCST == "98");
  const int wParaNat = NumeroIntTroca(FCFOP.Para);
  const bool wParaDevolucao = !CodigoTroca(FCFOP.Para).empty() && DevolucaoComCredito(wParaNat);
  // The product lines of the selected entries with PIS and COFINS, of the de nature and PIS CST when
  // given, grouped per entry, CST, rates, item nature, series and participant.
  std::string q =
      "select D.CHAVE, D.DATA, D.DOC, D.CST, D.ALIQPIS, D.ALIQCOF, sum(D.PIS), sum(D.COF), D.NAT, D.SERIE, D.NOME from "
      "(select MOV.BDCHAVE CHAVE, MOV.BDDATAENTRADAENT DATA, MOV.BDNUMDOCINI DOC, cast(cst.BDCSTPIS as integer) CST, "
      "P.BDALIQPIS ALIQPIS, P.BDALIQCOFINS ALIQCOF, P.BDVLRPIS PIS, P.BDVLRCOFINS COF, ITENS.BDCODNAT NAT, MOV.BDSERIE "
      "SERIE, coalesce(TR.BDNOMETER, TER.BDNOMETER) NOME from OKA_EMP_TMOVPROENT P join OKA_EMP_TMOVENTITENS ITENS on "
      "ITENS.BDCODEMP = P.BDCODEMP and ITENS.BDCHAVE = P.BDCHAVE and ITENS.BDORDEM = P.BDORDEM join OKA_EMP_TMOVENT MOV "
      "on MOV.BDCODEMP = P.BDCODEMP and MOV.BDCHAVE = P.BDCHAVE left join OKA_BASE_TTABCSTPIS cst on cst.BDCODCSTPIS = "
      "P.BDCODCSTPIS left join TTERCEIRO TER on TER.BDCODTER = MOV.BDCODTER left join TTERCEIRO_REF TR on TR.BDCODTER = "
      "MOV.BDCODTER and TR.BDREFEMP = (select first 1 X.BDREFEMP from TTERCEIRO_REF X where X.BDCODTER = MOV.BDCODTER "
      "and X.BDREFEMP <= extract(year from MOV.BDDATAENTRADAENT) * 100 + extract(month from MOV.BDDATAENTRADAENT) order "
      "by X.BDREFEMP desc) where P.BDCODEMP = " +
      e + " and " + GetWhereChaveBetween("P", "BDCHAVE", true) + GetCondicoesSQLCabecalho(tcaCFOP, "MOV", false) +
      " and P.BDVLRPIS > 0 and P.BDVLRCOFINS > 0";
  if (!CodigoTroca(FCFOP.De).empty()) q += " and ITENS.BDCODNAT = " + NumeroTroca(FCFOP.De);
  if (!wDeCST.empty()) q += " and P.BDCODCSTPIS = " + std::to_string(CodigoCST(true, FCSTPIS.De));
  q += ") D group by D.CHAVE, D.DATA, D.DOC, D.CST, D.ALIQPIS, D.ALIQCOF, D.NAT, D.SERIE, D.NOME order by 1, 4, 5, 9";
  struct TLinha {
    long long Chave;
    int Referencia, CST, Natureza, CodSocial;
    TDateTime Data;
    std::string Documento, Serie, Participante;
    Currency AliqPIS, AliqCOFINS, PIS, COFINS;
  };
  const Currency c065 = Currency::Parse("0,65");
  std::vector<TLinha> wLinhas;
  for (const auto& l : Conexao().ConsultaSQL(q)) {
    auto m = [](const Variant& v) { return v.IsNull() ? Currency() : v.AsCurrency(); };
    int a = 0, ms = 0, d = 0;
    DecodeDate(l[1].AsDateTime(), a, ms, d);
    TLinha x{l[0].AsInt64Def(), a * 100 + ms, l[3].IsNull() ? -1 : static_cast<int>(l[3].AsInt64Def()),
             static_cast<int>(l[8].AsInt64Def()), 0, l[1].AsDateTime(), Trim(l[2].AsStringDef()), Trim(l[9].AsStringDef()),
             Trim(l[10].AsStringDef()), m(l[4]), m(l[5]), m(l[6]), m(l[7])};
    x.CodSocial = x.CST == 50 || x.CST == 98 ? (x.AliqPIS == c065 ? 7 : 8) : 0;
    if (x.CodSocial == 0 && !wParaCredita) continue;
    wLinhas.push_back(x);
  }
  // The entries' adjustments of a return go with their links (the link's trigger deletes the
  // adjustment), once per entry.
  std::vector<long long> wApagadas;
  for (const TLinha& x : wLinhas) {
    if (!DevolucaoComCredito(x.Natureza) || std::find(wApagadas.begin(), wApagadas.end(), x.Chave) != wApagadas.end())
      continue;
    wApagadas.push_back(x.Chave);
    FScriptUpdate.push_back("DELETE FROM TOL_OKA_EMP_TAJUENTAPUPCM220620 V where V.BDCODEMP = " + e + " and " +
                            GetWhereChaveBetween("V", "BDCHAVE", true) + " V.BDCHAVE = " + std::to_string(x.Chave));
  }
  if (!wParaCredita && !wParaDevolucao) return;
  std::vector<const TLinha*> wAjustes;
  for (TLinha& x : wLinhas) {
    if (wParaCredita) x.CodSocial = x.AliqPIS == c065 ? 7 : 8;
    if (x.CodSocial != 0 && (DevolucaoComCredito(x.Natureza) || wParaDevolucao)) wAjustes.push_back(&x);
  }
  if (wAjustes.empty()) return;
  // One block of server keys for the run's adjustments (a key taken is not given back when the
  // script fails).
  TYKMetodosClient wCliente(&Conexao());
  int wChave = wCliente.GetChave_OKA_EMP_TAJUAPUPCM220620(FEmpresa, 0, static_cast<int>(wAjustes.size())) -
               static_cast<int>(wAjustes.size());
  for (const TLinha* p : wAjustes) {
    const TLinha& x = *p;
    ++wChave;
    auto wDecimal = [](Currency v) { return v.ToString('.'); };
    std::string wData;
    {
      TTextoSQL t;
      t.Data(x.Data);
      wData = t.Texto();
    }
    const std::string wDescricao = "Empresa " + e + " - Ajuste referente nota de devolução NF-e " + x.Documento +
                                   " série " + x.Serie + " - " + x.Participante;
    FScriptUpdate.push_back(
        "insert into OKA_EMP_TAJUAPUPCM220620 (BDCODEMP, BDCHAVE, BDCODAJUEFDC, BDCODCSOCIAL, BDREFERENCIA, BDALIQPIS, "
        "BDALIQCOFINS, BDTIPOAJUSTE, BDNUMERODOC, BDDATAREF, BDDESCRICAO, BDVLRAJUPIS, BDVLRAJUCOFINS, BDCODTIPO) values (" +
        e + ", " + std::to_string(wChave) + ", 6, " + std::to_string(x.CodSocial) + ", " + std::to_string(x.Referencia) +
        ", " + wDecimal(x.AliqPIS) + ", " + wDecimal(x.AliqCOFINS) + ", 0, " + LiteralTroca(x.Documento) + ", " + wData +
        ", " + LiteralTroca(TInterpretaObservacaoMGR::Corta(wDescricao)) + ", " + wDecimal(x.PIS) + ", " +
        wDecimal(x.COFINS) + ", 145)");
    FScriptUpdate.push_back("insert into TOL_OKA_EMP_TAJUENTAPUPCM220620 (BDCODEMP, BDCHAVE, BDCHAVEM220620, "
                            "BDREFERENCIA) values (" + e + ", " + std::to_string(x.Chave) + ", " +
                            std::to_string(wChave) + ", " + std::to_string(x.Referencia) + ")");
  }
}

bool TTrocaGlobalLancamentoEntSaiSerMGR::TextoObservacao(const std::string& prCodigo, std::string& prTexto) {
  prTexto.clear();
  if (prCodigo.empty() || prCodigo == "0") return true;
  const auto r = Conexao().ConsultaSQL("select BDNOMEOBS from OKA_BASE_TOBSERVACAO where BDCODOBS = " + prCodigo);
  if (r.empty()) {
    SetInconsistencias("Observação " + prCodigo + " não cadastrada.", " Cadastre-a antes da troca.");
    return false;
  }
  prTexto = r[0][0].AsStringDef();
  return true;
}

void TTrocaGlobalLancamentoEntSaiSerMGR::ScriptObservacao() {
  const std::string wPara = CodigoTroca(FObservacao.Para);
  std::string wTexto;
  if (!TextoObservacao(wPara, wTexto)) return;
  std::string wOnde = GetCondCampoInt("item.BDCODOBS", CodigoTroca(FObservacao.De)) + " AND (item.BDCODEMP = " +
                      std::to_string(FEmpresa) + ") AND " + GetWhereChaveBetween("item", "BDCHAVE", true);
  if (!Trim(FCODNAT).empty()) wOnde += "(item.BDCODNAT = " + GetStrCFOP(tcaNenhum) + ") AND ";
  wOnde += RestricaoLancamento("item.bdchave", tcaNenhum, false);
  const std::string wNat = GetCondicoesSQLCFOP("item", true);
  if (!wNat.empty()) wOnde += " AND " + wNat;
  if (!TInterpretaObservacaoMGR::EModelo(wTexto)) {
    FScriptUpdate.push_back("update " + GetTabelaItens() + " item set item.BDCODOBS = " + GetIntNull(wPara) +
                            ", item.BDOBSERVACAO = " + LiteralTroca(TInterpretaObservacaoMGR::Corta(wTexto)) +
                            " where " + wOnde);
    return;
  }
  ScriptObservacaoModelo(wPara, wTexto, wOnde);
}

void TTrocaGlobalLancamentoEntSaiSerMGR::ScriptObservacaoModelo(const std::string& prPara, const std::string& prModelo,
                                                                const std::string& prOnde) {
  // Each item gets the template filled with its own values and its entry's: one statement per item.
  const bool wServico = FTipoLancamento == tltServicoEmitido || FTipoLancamento == tltServicoRecebido;
  const std::string wItens = GetTabelaItens(), s = GetSufixo();
  auto wPorItem = [](const std::string& prTabela, const std::string& prAlias) {
    return " left join " + prTabela + " " + prAlias + " on " + prAlias + ".BDCODEMP = item.BDCODEMP and " + prAlias +
           ".BDCHAVE = item.BDCHAVE and " + prAlias + ".BDORDEM = item.BDORDEM";
  };
  auto wSoma = [](const std::string& prColuna, const std::string& prTabela) {
    return "(select sum(x." + prColuna + ") from " + prTabela +
           " x where x.BDCODEMP = item.BDCODEMP and x.BDCHAVE = item.BDCHAVE and x.BDORDEM = item.BDORDEM)";
  };
  // Marker and the expression of its amount: the item's columns, the withholdings of the entry,
  // and what the kind keeps per item elsewhere.
  std::vector<std::pair<std::string, std::string>> wValores;
  for (const TMarcadorColuna& m : MarcadoresItem(FTipoLancamento))
    wValores.emplace_back(m.Marcador, std::string("item.") + m.Coluna);
  wValores.insert(wValores.end(), {{"PISRET", "ret.BDVLRPIS"}, {"COFINSRET", "ret.BDVLRCOFINS"}, {"CSLLRET", "ret.BDVLRCSOCIAL"}});
  std::string wJuncoes = " left join OKA_EMP_TMOV" + s + "RET ret on ret.BDCODEMP = item.BDCODEMP and ret.BDCHAVE = item.BDCHAVE";
  if (wServico) {
    wValores.insert(wValores.end(), {{"INSSRET", "ded.BDRETINSS"}, {"ISSRET", "ret.BDISSRET"}});
    wJuncoes += " left join OKA_EMP_TMOVSERDED ded on ded.BDCODEMP = item.BDCODEMP and ded.BDCHAVE = item.BDCHAVE";
  } else {
    wValores.insert(wValores.end(), {{"SUBSTITUTO", "sp.BDIMPSUBSTITUTO"}, {"SUBSTITUIDO", "sp.BDIMPSUBSTITUIDO"}});
    wJuncoes += wPorItem("OKA_EMP_TMOV" + s + "IMPRETSP", "sp");
    if (FTipoLancamento == tltEntrada) {
      wValores.insert(wValores.end(), {{"DIFALIQ", wSoma("BDVLRDIFENTALIQ", "OKA_EMP_TMOVENTDIFALIQ")},
                                       {"CREDDCIP", "dcip.BDVALORCRED"},
                                       {"ANTECIPADO", wSoma("BDVALOR", "OKA_EMP_TMOVENTANTIMP")}});
      wJuncoes += wPorItem("OKA_EMP_TMOVENTDCIP", "dcip");
    }
  }
  std::string wSelect = "select item.BDCHAVE, item.BDORDEM, lanc." + GetCampoNumDocIni();
  for (const auto& [wMarcador, wExpressao] : wValores)
    wSelect += ", cast(coalesce(" + wExpressao + ", 0) as numeric(18, 4))";
  wSelect += " from " + wItens + " item join " + GetTabelaMovimento() +
             " lanc on lanc.BDCODEMP = item.BDCODEMP and lanc.BDCHAVE = item.BDCHAVE" + wJuncoes + " where " + prOnde +
             " order by item.BDCHAVE, item.BDORDEM";
  TInterpretaObservacaoMGR wInterpretador(this);
  for (const auto& l : Conexao().ConsultaSQL(wSelect)) {
    wInterpretador.Limpa();
    wInterpretador.SetTexto("NUMDOC", Trim(l[2].AsStringDef()));
    for (std::size_t i = 0; i < wValores.size(); ++i) wInterpretador.SetValor(wValores[i].first, l[3 + i].AsCurrency());
    FScriptUpdate.push_back("update " + wItens + " item set item.BDCODOBS = " + GetIntNull(prPara) +
                            ", item.BDOBSERVACAO = " + LiteralTroca(wInterpretador.GetObservacao(prModelo)) +
                            " where item.BDCODEMP = " + std::to_string(FEmpresa) +
                            " and item.BDCHAVE = " + std::to_string(l[0].AsInt64Def()) +
                            " and item.BDORDEM = " + std::to_string(l[1].AsInt64Def()));
  }
}

void TTrocaGlobalLancamentoEntSaiSerMGR::ScriptEmpreendimento() {
  FScriptUpdate.push_back("update " + GetTabelaMovimento() + " L set L.BDCODEMPREENDIMENTO = " +
                          GetIntNull(FEmpreendimento.Para) + " where " +
                          GetCondCampoInt("L.BDCODEMPREENDIMENTO", CodigoTroca(FEmpreendimento.De)) +
                          " and L.BDCODEMP = " + std::to_string(FEmpresa) + " and " +
                          GetWhereChaveBetween("L", "BDCHAVE", true) + RestricaoLancamento("L.BDCHAVE", tcaNenhum, false));
}

void TTrocaGlobalLancamentoEntSaiSerMGR::ScriptMoeda() {
  const std::string wPara = NumeroTroca(FMoeda.Para);
  if (wPara == "0" || wPara == NumeroTroca(FMoeda.De)) return;
  // Only the entries on credit carry a currency.
  const std::string wOnde = GetCondCampoInt("MOV.BDCODMOEDAS", CodigoTroca(FMoeda.De)) + " AND MOV.BDCONDPGTO = 1 AND " +
                            GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false);
  // An entry of a period whose exchange variation was already run leaves that run to be made again.
  const char* wTipo = FTipoLancamento == tltEntrada ? "entrada" : FTipoLancamento == tltSaida ? "saída" : "serviço";
  const auto r = Conexao().ConsultaSQL(
      "select mov.BDCHAVE from " + GetTabelaMovimento() + " MOV where " + wOnde +
      " and exists (select first 1 V.BDCODEMP from QNAB_EMP_TVARCAMBIAL V where V.BDCODEMP = MOV.BDCODEMP and "
      "V.BDDATAINI <= MOV.BDDATAEMISSAO and V.BDDATAFIN >= MOV.BDDATAEMISSAO) order by mov.BDCHAVE");
  for (const auto& l : r)
    FInconsistencia->Add_Informativo(std::string("Lançamento de ") + wTipo + " - chave \"" +
                                     std::to_string(l[0].AsInt64Def()) +
                                     "\": Já existe processo de Variação Cambial para este período, deverá acessar o "
                                     "módulo Contábil e refazer o mesmo (Menu: Processos / Variação Cambial).");
  FScriptUpdate.push_back("update " + GetTabelaMovimento() + " MOV set MOV.BDCODMOEDAS = " + wPara + " where " + wOnde);
}

std::string TTrocaGlobalLancamentoEntSaiSerMGR::GetWhereReinf() const {
  return " (exists ( select ter.bdcgcter from " + GetTabelaMovimento() +
         " mov join TTERCEIRO TER on (ter.BDCODTER = mov.bdcodter) where (m.BDCODEMP = mov.BDCODEMP) AND (m.BDCHAVE = "
         "mov.BDCHAVE) AND (CHAR_LENGTH(TER.BDCGCTER)> 14))) and (m.BDRETINSS > 0) and ";
}

void TTrocaGlobalLancamentoEntSaiSerMGR::ScriptDeducoes() {
  const std::string wTabela = GetTabelaMovimentoDed();
  if (wTabela.empty()) return;
  // A combo's index as typed: empty, or past its last choice (prNenhum), stands for none.
  auto wIndice = [](const std::string& prTexto, int prNenhum) {
    const std::string d = CodigoTroca(prTexto);
    if (d.empty()) return -1;
    const long long n = std::stoll(d);
    return n >= prNenhum ? -1 : static_cast<int>(n);
  };
  auto wComando = [&](const std::string& prSet, const std::string& prDe) {
    FScriptUpdate.push_back("update " + wTabela + " m set " + prSet + " where " + prDe + " and m.BDCODEMP = " +
                            std::to_string(FEmpresa) + " and " + GetWhereChaveBetween("m", "BDCHAVE", true) +
                            GetWhereReinf() + RestricaoLancamento("m.BDCHAVE", tcaNenhum, false));
  };
  for (const auto& [wColuna, wPar, wNenhum] :
       {std::tuple<const char*, const TParTroca*, int>{"BDINDICADOROBRA", &FIndicadorObra, 3},
        std::tuple<const char*, const TParTroca*, int>{"BDINCIDCPRB", &FIncidenciaCPRB, 2}}) {
    const int wDe = wIndice(wPar->De, wNenhum);
    const int wPara = wIndice(wPar->Para, wNenhum);
    if (wDe == wPara) continue;
    const std::string c = std::string("m.") + wColuna;
    wComando(c + " = " + (wPara < 0 ? std::string("NULL") : std::to_string(wPara)),
             wDe < 0 ? " " + c + " IS NULL " : "(" + c + " = " + std::to_string(wDe) + ")");
  }
  if (FCNO.Pedido())
    wComando("m.BDCNO = " + LiteralTroca(Trim(FCNO.Para)), GetCondCampoStr("m.BDCNO", FCNO.De));
  if (FTipoServicoINSS.Pedido() && CodigoTroca(FTipoServicoINSS.De) != CodigoTroca(FTipoServicoINSS.Para))
    wComando("m.BDORDEMTAB6_TPSER = " + GetIntNull(FTipoServicoINSS.Para),
             GetCondCampoInt("m.BDORDEMTAB6_TPSER", CodigoTroca(FTipoServicoINSS.De)));
}

void TTrocaGlobalLancamentoEntSaiSerMGR::ScriptSCP() {
  const std::string wPara = CodigoTroca(FSCP.Para);
  std::string wSet = "BDCODSCP = NULL, BDREFSOC = NULL ";
  std::string wLimite;
  if (!wPara.empty() && wPara != "0") {
    int wRef = 0;
    TDateTime wFim;
    // An SCP the company has no registry of is not written.
    if (!GetReferenciaSCP(wPara, wRef, wFim)) return;
    wSet = "BDCODSCP = " + wPara + ", BDREFSOC = " + std::to_string(wRef);
    // Only the entries dated while the SCP lasts.
    if (!wFim.IsEmpty()) {
      TTextoSQL d;
      d.Data(wFim);
      wLimite = " AND " + GetCampoData("MOV") + " <= " + d.Texto();
    }
  }
  std::string wRestricao = RestricaoLancamento("I.BDCHAVE", tcaNenhum, false);
  if (!wLimite.empty()) wRestricao.insert(wRestricao.size() - 1, wLimite);
  if (const std::string c = GetCondicoesSQLCentroCusto("I", true); !c.empty()) wRestricao += " AND " + c;
  FScriptUpdate.push_back("update " + GetTabelaItens() + " I set " + wSet + " where " +
                          GetCondCampoInt("I.BDCODSCP", CodigoTroca(FSCP.De)) + " AND (I.BDCODEMP = " +
                          std::to_string(FEmpresa) + ") AND " + GetWhereChaveBetween("I", "BDCHAVE", true) + wRestricao);
}

// ---- import batch

namespace uTrocaGlobalLancamentoEntSaiSerMGR_ {

std::string TextoCampo(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return f && !f->IsNull() ? Trim(f->AsString()) : std::string();
}

int InteiroCampo(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

TDAOFactory* Agregado(TDAOFactory* prDAO, const char* prClasse) {
  if (!prDAO) return nullptr;
  for (TDAOFactory* d : prDAO->GetAggregates())
    if (d && d->InheritsFrom(prClasse)) return d;
  return nullptr;
}

// The item rows of the current header (company and key), visited from the first.
template <class F>
void ParaCadaItem(TDAOFactory& prItens, int prEmpresa, int prChave, F prFaz) {
  for (prItens.First(); !prItens.Eof(); prItens.Next())
    if (InteiroCampo(prItens, "BDCODEMP") == prEmpresa && InteiroCampo(prItens, "BDCHAVE") == prChave) prFaz();
}

}  // namespace uTrocaGlobalLancamentoEntSaiSerMGR_

bool TTrocaGlobalLancamentoEntSaiSerMGR::GetCondicoesSQLCabecalhoDao(TDAOFactory& prMovimento, TDAOFactory* prItens) {
  if (InteiroCampo(prMovimento, "BDCODEMP") != FEmpresa) return false;
  const char* wData = FTipoLancamento == tltEntrada ? "BDDATAENTRADAENT" : "BDDATAEMISSAO";
  if (TField* f = prMovimento.FindField(wData); f && !f->IsNull()) {
    const TDateTime d = f->AsDateTime();
    if ((!FDataIni.IsEmpty() && d.Value < FDataIni.Value) || (!FDataFim.IsEmpty() && d.Value > FDataFim.Value)) return false;
  }
  if (FCODTERFiltro > 0 && InteiroCampo(prMovimento, "BDCODTER") != FCODTERFiltro) return false;
  if (FCODSITNFFiltro >= 0 && InteiroCampo(prMovimento, "BDCODSITNF") != FCODSITNFFiltro) return false;
  if (!Trim(FESPECIE).empty() && TextoCampo(prMovimento, "BDESPECIE") != Trim(FESPECIE)) return false;
  if (FCheckSerie ? !TextoCampo(prMovimento, "BDSERIE").empty()
                  : (!Trim(FSERIE).empty() && TextoCampo(prMovimento, "BDSERIE") != Trim(FSERIE)))
    return false;
  if (FCheckSUBSERIE ? !TextoCampo(prMovimento, "BDSUBSERIE").empty()
                     : (!Trim(FSUBSERIE).empty() && TextoCampo(prMovimento, "BDSUBSERIE") != Trim(FSUBSERIE)))
    return false;
  if (!Trim(FCODNAT).empty()) {
    if (!prItens) return false;
    bool wTem = false;
    const int wNat = NumeroIntTroca(FCODNAT);
    ParaCadaItem(*prItens, FEmpresa, InteiroCampo(prMovimento, "BDCHAVE"),
                 [&] { wTem = wTem || InteiroCampo(*prItens, "BDCODNAT") == wNat; });
    if (!wTem) return false;
  }
  return true;
}

void TTrocaGlobalLancamentoEntSaiSerMGR::AplicaTrocaDao(TDAOFactory& prMovimento, TDAOFactory* prItens) {
  // The header: species, series and sub-series (the row's value, in any case, equal to de),
  // situation and participant.
  for (const auto& [wCampo, wPar] : {std::pair<const char*, const TParTroca*>{"BDESPECIE", &FEspecie},
                                     std::pair<const char*, const TParTroca*>{"BDSERIE", &FSerie},
                                     std::pair<const char*, const TParTroca*>{"BDSUBSERIE", &FSubSerie}}) {
    if (AnsiUpperCase(Trim(wPar->De)) == AnsiUpperCase(Trim(wPar->Para))) continue;
    if (TField* f = prMovimento.FindField(wCampo); f && AnsiUpperCase(Trim(f->AsString())) == AnsiUpperCase(Trim(wPar->De)))
      f->SetAsString(Trim(wPar->Para));
  }
  if (FSituacao.Pedido() && !Trim(FSituacao.De).empty() && !Trim(FSituacao.Para).empty())
    if (TField* f = prMovimento.FindField("BDCODSITNF"); f && InteiroCampo(prMovimento, "BDCODSITNF") == NumeroIntTroca(FSituacao.De))
      f->SetAsInteger(NumeroIntTroca(FSituacao.Para));
  if (FParticipante.Pedido() && NumeroIntTroca(FParticipante.Para) > 0 &&
      InteiroCampo(prMovimento, "BDCODTER") == NumeroIntTroca(FParticipante.De)) {
    const int wPara = NumeroIntTroca(FParticipante.Para);
    prMovimento.FN("BDCODTER").SetAsInteger(wPara);
    const auto r = Conexao().ConsultaSQL("select BDNOMETER, BDCGCTER, BDCODCID, (select u.BDSIGLAUF from TCIDADE c join "
                                         "TUF u on (u.BDCODUF = c.BDCODUF) where c.BDCODCID = t.BDCODCID) from TTERCEIRO t "
                                         "where t.BDCODTER = " + std::to_string(wPara));
    if (TField* f = prMovimento.FindField("BDALTCODTER")) f->SetAsInteger(wPara);
    if (!r.empty()) {
      if (TField* f = prMovimento.FindField("BDNOMETER")) f->SetAsString(r[0][0].AsStringDef());
      if (TField* f = prMovimento.FindField("BDCNPJ")) f->SetAsString(r[0][1].AsStringDef());
      if (TField* f = prMovimento.FindField("BDCODCID"); f && !r[0][2].IsNull()) f->SetAsInteger(r[0][2].AsInteger());
      if (TField* f = prMovimento.FindField("BDSIGLAUFTER")) f->SetAsString(r[0][3].AsStringDef());
    }
  }
  if (!prItens) return;
  // The items of the header whose nature passes the filter: their product lines, then the item.
  const int wChave = InteiroCampo(prMovimento, "BDCHAVE");
  const bool wServico = FTipoLancamento == tltServicoEmitido || FTipoLancamento == tltServicoRecebido;
  TDAOFactory* wProdutos = Agregado(prItens, wServico ? "TOKA_EMP_TA170MGR" : "TOKA_EMP_TMOVPROPADRAOMGR");
  auto* wItem = dynamic_cast<TLancamentoItemPadraoMGR*>(prItens);
  const int wNatFiltro = Trim(FCODNAT).empty() ? 0 : NumeroIntTroca(FCODNAT);
  const bool wNatureza = !Trim(FCFOP.Para).empty() && FCFOP.Pedido();
  const bool wObservacao = FObservacao.Pedido() && CodigoTroca(FObservacao.De) != CodigoTroca(FObservacao.Para);
  ParaCadaItem(*prItens, FEmpresa, wChave, [&] {
    if (wNatFiltro != 0 && InteiroCampo(*prItens, "BDCODNAT") != wNatFiltro) return;
    const int wOrdem = InteiroCampo(*prItens, "BDORDEM");
    AlteraItens(prMovimento, *prItens);
    // The observation of the items that hold de: its code, and its text.
    if (wObservacao && InteiroCampo(*prItens, "BDCODOBS") == NumeroIntTroca(FObservacao.De)) {
      const int wPara = NumeroIntTroca(FObservacao.Para);
      prItens->Edit();
      if (wPara == 0)
        prItens->FN("BDCODOBS").Clear();
      else
        prItens->FN("BDCODOBS").SetAsInteger(wPara);
      // A template is filled from the item's and its header's columns (the batch holds no other table).
      std::string wTexto = FTextoObservacao;
      if (TInterpretaObservacaoMGR::EModelo(wTexto)) {
        TInterpretaObservacaoMGR wInterpretador(this);
        if (TField* f = prMovimento.FindField(GetCampoNumDocIni())) wInterpretador.SetTexto("NUMDOC", Trim(f->AsString()));
        for (const TMarcadorColuna& m : MarcadoresItem(FTipoLancamento))
          if (TField* f = prItens->FindField(m.Coluna))
            wInterpretador.SetValor(m.Marcador, f->IsNull() ? Currency() : f->AsCurrency());
        wTexto = wInterpretador.GetObservacao(wTexto);
      }
      for (const char* c : {"BDOBSERVACAO", "BDNOMEOBS"})
        if (TField* f = prItens->FindField(c)) f->SetAsString(TInterpretaObservacaoMGR::Corta(wTexto));
      if (TField* f = prItens->FindField("BDALTCODOBS")) f->SetAsInteger(0);
      prItens->Post();
    }
    if (wProdutos && Trim(FProduto.De).empty() && !Trim(FProduto.Para).empty()) {
      bool wTem = false;
      for (wProdutos->First(); !wProdutos->Eof(); wProdutos->Next())
        wTem = wTem || (InteiroCampo(*wProdutos, "BDCODEMP") == FEmpresa && InteiroCampo(*wProdutos, "BDCHAVE") == wChave &&
                        InteiroCampo(*wProdutos, "BDORDEM") == wOrdem);
      if (!wTem) {
        const Currency wValor = prItens->FN("BDVLRCONTAB").IsNull() ? Currency() : prItens->FN("BDVLRCONTAB").AsCurrency();
        wProdutos->Append();
        wProdutos->FN("BDCODEMP").SetAsInteger(FEmpresa);
        wProdutos->FN("BDCHAVE").SetAsInteger(wChave);
        wProdutos->FN("BDORDEM").SetAsInteger(wOrdem);
        if (wServico) {
          wProdutos->FN("BDNUM_ITEM").SetAsInteger(1);
          wProdutos->FN("BDVL_ITEM").SetAsCurrency(wValor);
        } else {
          if (TField* f = wProdutos->FindField("BDORDEMPRO")) f->SetAsInteger(1);
          wProdutos->FN("BDQTDITEM").SetAsCurrency(Currency::Parse("1"));
          wProdutos->FN("BDVLRITEM").SetAsCurrency(wValor);
        }
        wProdutos->FN("BDCODPROD").SetAsString(Trim(FProduto.Para));
        wProdutos->Post();
      }
    }
    // The product of the item's lines that hold de and pass the product and NCM filters.
    if (wProdutos && !Trim(FProduto.De).empty() && !Trim(FProduto.Para).empty() && FProduto.Pedido()) {
      auto wMesmo = [&](const std::string& prA, const std::string& prB) {
        return wServico ? Trim(prA) == Trim(prB) : (!CodigoTroca(prA).empty() && CodigoTroca(prA) == CodigoTroca(prB));
      };
      for (wProdutos->First(); !wProdutos->Eof(); wProdutos->Next()) {
        if (InteiroCampo(*wProdutos, "BDCODEMP") != FEmpresa || InteiroCampo(*wProdutos, "BDCHAVE") != wChave ||
            InteiroCampo(*wProdutos, "BDORDEM") != wOrdem)
          continue;
        TField* f = wProdutos->FindField("BDCODPROD");
        const std::string wAtual = f && !f->IsNull() ? Trim(f->AsString()) : std::string();
        if (!f || !wMesmo(wAtual, FProduto.De) || !GetFiltroProduto(wAtual)) continue;
        wProdutos->Edit();
        wProdutos->FN("BDCODPROD").SetAsString(Trim(FProduto.Para));
        wProdutos->Post();
      }
    }
    // The pairs of the subclasses over each product line of the item.
    if (wProdutos)
      for (wProdutos->First(); !wProdutos->Eof(); wProdutos->Next())
        if (InteiroCampo(*wProdutos, "BDCODEMP") == FEmpresa && InteiroCampo(*wProdutos, "BDCHAVE") == wChave &&
            InteiroCampo(*wProdutos, "BDORDEM") == wOrdem)
          AlteraProdutos(prMovimento, *wProdutos);
    if (wNatureza && InteiroCampo(*prItens, "BDCODNAT") == NumeroIntTroca(FCFOP.De)) {
      prItens->Edit();
      prItens->FN("BDCODNAT").SetAsInteger(NumeroIntTroca(FCFOP.Para));
      prItens->Post();
      if (wItem) wItem->AddContaCFOP(NumeroIntTroca(FCFOP.Para));
      AjustaDiferencialAliquota(prMovimento, *prItens);
    }
  });
}

bool TTrocaGlobalLancamentoEntSaiSerMGR::ExecuteImportacao(TDAOFactory* prMovimento) {
  FMensagem.clear();
  delete FInconsistencia;
  FInconsistencia = new TInconsistencias_KVT(this);
  FQtdSelecionados = 0;
  if (!prMovimento) throw Exception("Troca global sem os lançamentos da importação.");
  if (FObservacao.Pedido() && CodigoTroca(FObservacao.De) != CodigoTroca(FObservacao.Para) &&
      !TextoObservacao(CodigoTroca(FObservacao.Para), FTextoObservacao)) {
    FMensagem = FInconsistencia->Itens().front().FMensagem;
    return false;
  }
  // The subclasses' values are read before any row changes: a pair that cannot be written refuses
  // the run with its line and the batch stays as it was.
  try {
    PreparaTrocaDao();
  } catch (const Exception& e) {
    FMensagem = e.Message();
    return false;
  }
  TDAOFactory* wItens = Agregado(prMovimento, "TLancamentoItemPadraoMGR");
  for (prMovimento->First(); !prMovimento->Eof(); prMovimento->Next()) {
    if (!GetCondicoesSQLCabecalhoDao(*prMovimento, wItens) || !GetCondicoesDaoComum(*prMovimento)) continue;
    ++FQtdSelecionados;
    prMovimento->Edit();
    if (TField* f = prMovimento->FindField("BDCODTIPO")) f->SetAsInteger(131);
    AplicaTrocaDaoComum(*prMovimento);
    AplicaTrocaDao(*prMovimento, wItens);
    prMovimento->Post();
  }
  FMensagem = "Troca realizada com sucesso!";
  return true;
}

// ---- regeneration

// ---- import session

std::string TTrocaGlobalLancamentoEntSaiSerMGR::TabelaSessao(const std::string& prTabela) {
  return TDAOFactory::NomeTabelaSessao(prTabela);
}

std::string TTrocaGlobalLancamentoEntSaiSerMGR::CondicaoCabecalhoSessao(int prSessao, const std::string& prAlias) {
  const std::string p = prAlias + ".";
  const std::string e = std::to_string(FEmpresa);
  std::string w = "(" + p + "BDSESSAO = " + std::to_string(prSessao) + ") AND (" + p + "BDCODEMP = " + e + ")";
  const std::string d = GetCampoData(prAlias);
  for (const auto& [wData, wOp] : {std::pair<const TDateTime*, const char*>{&FDataIni, " >= "},
                                   std::pair<const TDateTime*, const char*>{&FDataFim, " <= "}})
    if (!wData->IsEmpty()) {
      TTextoSQL t;
      t.Data(*wData);
      w += " AND (" + d + wOp + t.Texto() + ")";
    }
  if (FTipoLancamento == tltServicoEmitido) w += " AND (COALESCE(" + p + "BDTIPLAN, 0) = 0)";
  if (FTipoLancamento == tltServicoRecebido) w += " AND (" + p + "BDTIPLAN = 1)";
  if (FCODTERFiltro > 0) w += " AND (" + p + "BDCODTER = " + std::to_string(FCODTERFiltro) + ")";
  if (!Trim(FCODNAT).empty())
    w += " AND (" + p + "BDCHAVE IN (SELECT X.BDCHAVE FROM " + TabelaSessao(GetTabelaItens()) + " X WHERE X.BDSESSAO = " +
         std::to_string(prSessao) + " AND X.BDCODEMP = " + e + " AND X.BDCODNAT = " + NumeroTroca(FCODNAT) + "))";
  return w;
}

std::string TTrocaGlobalLancamentoEntSaiSerMGR::RestricaoSessao(int prSessao, const std::string& prAlias) {
  const std::string p = prAlias + ".";
  return "(" + p + "BDSESSAO = " + std::to_string(prSessao) + ") AND (" + p + "BDCODEMP = " + std::to_string(FEmpresa) +
         ") AND (" + p + "BDCHAVE IN (SELECT H.BDCHAVE FROM " + TabelaSessao(GetTabelaMovimento()) + " H WHERE " +
         CondicaoCabecalhoSessao(prSessao, "H") + "))";
}

bool TTrocaGlobalLancamentoEntSaiSerMGR::AlgumPedido(std::initializer_list<const TParTroca*> prPares) {
  for (const TParTroca* p : prPares)
    if (p->Pedido()) return true;
  return false;
}

bool TTrocaGlobalLancamentoEntSaiSerMGR::IniciaSessao(int prSessao, const std::string& prDocumentos) {
  FScriptUpdate.clear();
  FMensagem.clear();
  FQtdSelecionados = 0;
  if (FEmpresa <= 0) throw Exception("Empresa não informada para a troca global.");
  if (prSessao <= 0) {
    FMensagem = "Troca global recusada: informe a sessão da importação dos " + prDocumentos + ".";
    return false;
  }
  // The filters the session run does not apply refuse it rather than reach more entries than asked.
  if (!Trim(FNUMDOCINI).empty() || !Trim(FNUMDOCFIM).empty() || !FDocumentosIniciais.empty() ||
      !FParticipantesLista.empty() || FVlrIgualA > Currency() || FVlrMenorQue > Currency() ||
      FVlrMaiorQue > Currency() || FPagamentoFiltro >= 0 || !Trim(FESPECIE).empty() || !Trim(FSERIE).empty() ||
      !Trim(FSUBSERIE).empty() || FCheckSerie || FCheckSUBSERIE || FCODSITNFFiltro >= 0 ||
      !Trim(FCODPRODFiltro).empty() || !Trim(FNCMPRODFiltro).empty()) {
    FMensagem = "Troca global recusada: na sessão da importação só se filtra por empresa, período, participante e "
                "natureza.";
    return false;
  }
  // The pairs every kind has that the session run does not take (their status, postings and
  // installments belong to the stored entries).
  if (AlgumPedido({&FCFOP, &FSituacao, &FParticipante, &FPagamento, &FNaturezaRetencao, &FReceitaPIS, &FReceitaCOFINS,
                   &FReceitaCSLL, &FReceitaINSS, &FNatRendPIS, &FNatRendCOFINS, &FNatRendCSLL, &FNatRendIRRF,
                   &FImovelPR, &FContaBancariaPR, &FEspecie, &FSerie, &FSubSerie, &FCSTPIS, &FCSTCOFINS, &FProduto,
                   &FSCP, &FMoeda, &FIndicadorObra, &FCNO, &FTipoServicoINSS, &FIncidenciaCPRB, &FEmpreendimento,
                   &FObservacao}) ||
      FLancamentoPRDe != FLancamentoPRPara || FTipoMovPRDe != FTipoMovPRPara) {
    FMensagem = "Troca global recusada: essa troca não se aplica aos " + prDocumentos +
                " da sessão da importação; troque-os depois de confirmada a importação.";
    return false;
  }
  return true;
}

bool TTrocaGlobalLancamentoEntSaiSerMGR::ExecutaScriptSessao(int prSessao) {
  return ConcluiSessao("SELECT COUNT(*) FROM " + TabelaSessao(GetTabelaMovimento()) + " H WHERE " +
                       CondicaoCabecalhoSessao(prSessao, "H"));
}

void TTrocaGlobalLancamentoEntSaiSerMGR::AposScript() {
  if (PodeAplicarPlanoCCAuto()) AplicaPlanoCCAutoBanco();
  if (!DeveRecontabilizar()) return;
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  // A company without on-line accounting in the period's month has no postings to write.
  int wAno = 0, wMes = 0, wDia = 0;
  DecodeDate(FDataFim.IsEmpty() ? FDataIni : FDataFim, wAno, wMes, wDia);
  const auto wPlano = c.ConsultaSQL("SELECT SP.BDCODPLANOONLINE FROM SP_CONSULTAEMPRESAS_SIS(" +
                                    std::to_string(wAno * 100 + wMes) + ", " + e + ", NULL) SP");
  if (wPlano.empty() || wPlano[0][0].AsInt64Def() == 0) return;
  // The entries posted again: those of the run that are not cancelled (a cancelled entry keeps no
  // postings).
  c.ExecSQL("delete from TMP_OKA_EMP_TMOVTROCA_ONLINE");
  c.ExecSQL("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) select mov.BDCODEMP, mov.BDCHAVE from " +
            GetTabelaMovimento() + " mov join TMP_OKA_EMP_TMOVTROCA t on (t.BDCODEMP = mov.BDCODEMP and t.BDCHAVE = "
            "mov.BDCHAVE) where mov.BDCODEMP = " + e + " and " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("mov"));
  if (FTipoLancamento == tltEntrada || FTipoLancamento == tltSaida)
    RecontabilizaEntSai();
  else
    RecontabilizaServicos();
}

std::string TTrocaGlobalLancamentoEntSaiSerMGR::SemRateio(const std::string& prEmpresa, const std::string& prChave,
                                                         const std::string& prOrdem) const {
  return "not exists (select 1 from TMP_OKA_EMP_TMOVRAT" + GetSufixo() + " r where r.BDCODEMP = " + prEmpresa +
         " and r.BDCHAVE = " + prChave + " and r.BDORDEM = " + prOrdem + ")";
}

void TTrocaGlobalLancamentoEntSaiSerMGR::PreencheItensRateados() {
  const std::string k = GetSufixo(), e = std::to_string(FEmpresa);
  TConexaoBanco& c = Conexao();
  c.ExecSQL("delete from TMP_OKA_EMP_TMOVRAT" + k);
  std::string wOrigem;
  for (const std::string t : {"OKA_EMP_TMOVRAT", "OKA_EMP_TMOVRATCC"})
    wOrigem += std::string(wOrigem.empty() ? "" : " union ") + "select r.BDCODEMP, r.BDCHAVE, r.BDORDEM from " + t + k +
               " r join TMP_OKA_EMP_TMOVTROCA t on (t.BDCODEMP = r.BDCODEMP and t.BDCHAVE = r.BDCHAVE) where r.BDCODEMP = " + e;
  c.ExecSQL("insert into TMP_OKA_EMP_TMOVRAT" + k + " (BDCODEMP, BDCHAVE, BDORDEM) " + wOrigem);
}

std::vector<std::string> TTrocaGlobalLancamentoEntSaiSerMGR::DelecoesVinculos() const {
  // The links of the run's entries go (and so their postings), but, for incoming and outgoing
  // entries, those of an apportioned item: it keeps the postings of its lines, which hold their own
  // accounts (the set-based accounting posts items by their nature only). The run's entries drive
  // the deletions, so that the links are found through their owner's index.
  const std::string k = GetSufixo();
  const std::string e = std::to_string(FEmpresa);
  const bool wServico = k == "SER";
  auto wBloco = [&](const std::string& prTabela, const std::string& prColuna, bool prGuardaRateio) {
    return "execute block as declare k integer; begin for select BDCHAVE from TMP_OKA_EMP_TMOVTROCA where BDCODEMP = " +
           e + " into :k do delete from " + prTabela + " tol where tol.BDCODEMP = " + e + " and tol." + prColuna +
           " = :k" +
           (prGuardaRateio ? " and (tol.BDORDEM is null or (" + SemRateio("tol.BDCODEMP", "tol." + prColuna, "tol.BDORDEM") + "))"
                           : std::string()) +
           "; end";
  };
  std::vector<std::string> w{wBloco("TOL_OKA_EMP_TMOV" + k, GetCampoTol(), !wServico)};
  // The services' re-accounting posts every item again, the apportioned ones on the accounts of
  // their nature (the user was asked): the links of their lines go too.
  if (wServico) {
    w.push_back(wBloco("TOL_OKA_EMP_TMOVRATSER", "BDCHAVELAN", false));
    w.push_back("delete from TOL_OKA_EMP_TSERAUTOFOLHA tol where tol.BDCODEMP = " + e +
                " and exists (select 1 from TMP_OKA_EMP_TMOVTROCA o where o.BDCODEMP = tol.BDCODEMP and o.BDCHAVE = "
                "tol.BDCHAVEYK) and exists (select 1 from OKA_EMP_TMOVSERITENS it join TATVMUNICIPAL atv on "
                "(atv.BDCODATVM = it.BDCODATVM) where it.BDCODEMP = tol.BDCODEMP and it.BDCHAVE = tol.BDCHAVEYK and "
                "(atv.BDCONTABILIZAYK = 'TRUE' or atv.BDCONTABILIZAYKPJMEI = 'TRUE'))");
  }
  return w;
}

void TTrocaGlobalLancamentoEntSaiSerMGR::RecontabilizaEntSai() {
  const std::string k = GetSufixo();
  TComponent wPosse(nullptr);
  auto* wEmpresa = new TEdit_Codigo_Search_KVT(&wPosse);
  wEmpresa->SetTipoCodigo(1);
  wEmpresa->SetValor(FEmpresa);
  wEmpresa->ExecutaSearch();
  const int wSessao = GetSessaoHugeFile();
  PreencheItensRateados();
  std::vector<std::string> wScript;
  TContabilizacaoTemp::GetInsertsLancamentosTEMP(wScript, k, this, wSessao, wEmpresa);
  // The copies of apportioned items are not posted again (their postings stay, see DelecoesVinculos).
  wScript.push_back("delete from TMP_OKA_EMP_TMOV" + k + "ITENS_TEMP x where x.BDSESSAO = " + std::to_string(wSessao) +
                    " and not (" + SemRateio("x.BDCODEMP", "x.BDCHAVE", "x.BDORDEM") + ")");
  const int wErrosAntes = FInconsistencia->CountErros();
  TContabilizacaoTemp::ValidaContasTemp(wScript, k, this, wSessao, wEmpresa, FInconsistencia, 0, true);
  if (FInconsistencia->CountErros() > wErrosAntes) return;
  wScript = DelecoesVinculos();
  TContabilizacaoTemp::ExecutaContabilizacaoTemp(wScript, k, this, wSessao, wEmpresa);
  const std::string wErro = Executa_Script(wScript, true);
  if (!wErro.empty()) SetInconsistencias(wErro, std::string());
}

void TTrocaGlobalLancamentoEntSaiSerMGR::RecontabilizaServicos() {
  std::unique_ptr<TComponent> wDono = std::make_unique<TComponent>(nullptr);
  // Validated first, then written: the old links of the listed entries with the new postings.
  for (bool wValidando : {true, false}) {
    auto* wItem = TLancamentoItemServicoMGR::CreateMgr(wDono.get(), false, false);
    wItem->SetConexao(&Conexao());
    auto* p = new TProcessoRecontabilizaItemLancamentoServico(wDono.get());
    p->TipoLanc = FTipoLancamento == tltServicoEmitido ? 0 : 1;
    p->SetPlanoTrocaGlobal(true);
    p->SetValidandoLancamento(wValidando);
    p->onExecuteContabilizacaoManual = wItem->onExecuteContabilizacaoManual;
    TContabilizacaoMGR* wContab = wItem->Criar_Contabilizacao(100);
    const int wErrosAntes = FInconsistencia->CountErros();
    p->ReContabiliza(wItem, FDataIni, FDataFim, 0, FEmpresa, FInconsistencia);
    if (FInconsistencia->CountErros() > wErrosAntes) return;
    if (wValidando) continue;
    const std::vector<std::string> wDelecoes = DelecoesVinculos();
    wContab->Contabilizar(wDelecoes);
  }
}

}  // namespace escrita
