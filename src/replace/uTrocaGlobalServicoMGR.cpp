// The global replace of service entries: city, municipal activity, IR revenue code, model, origin
// of credit and the municipal ISS data of three cities.

#include "replace/uTrocaGlobalServicoMGR.h"

#include <algorithm>
#include <initializer_list>
#include <map>

#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "replace/uTrocaGlobalBasesSN.h"

namespace escrita {

namespace uTrocaGlobalServicoMGR_ {

// The empty ISS rows of the entries of the restriction that have none, once in the script. With
// prSessao the rows go to the session table beside the session's staged entries, and the
// restriction is over their alias X.
void LinhasISSFaltantes(std::vector<std::string>& prScript, const std::string& prTabela, const std::string& prRestricao,
                        int prSessao = 0) {
  std::string w;
  if (prSessao > 0) {
    const std::string t = TDAOFactory::NomeTabelaSessao(prTabela);
    w = "INSERT INTO " + t + " (BDSESSAO, BDCODEMP, BDCHAVE) SELECT X.BDSESSAO, X.BDCODEMP, X.BDCHAVE from (SELECT "
        "mov.BDSESSAO, mov.BDCODEMP, mov.BDCHAVE from " + TDAOFactory::NomeTabelaSessao("OKA_EMP_TMOVSER") +
        " mov left outer join " + t + " iss on (iss.BDSESSAO = mov.BDSESSAO and iss.BDCODEMP = mov.BDCODEMP and "
        "iss.BDCHAVE = mov.BDCHAVE) where mov.BDSESSAO = " + std::to_string(prSessao) + " and iss.BDCODEMP is null) X "
        "where " + prRestricao;
  } else {
    w = "INSERT INTO " + prTabela + " (BDCODEMP, BDCHAVE) SELECT BDCODEMP, BDCHAVE from (SELECT "
        "mov.BDCODEMP, mov.BDCHAVE from OKA_EMP_TMOVSER mov left outer join " + prTabela +
        " iss on (iss.BDCODEMP = mov.BDCODEMP and iss.BDCHAVE = mov.BDCHAVE) where iss.BDCODEMP is null) "
        "where " + prRestricao;
  }
  if (std::find(prScript.begin(), prScript.end(), w) == prScript.end()) prScript.push_back(w);
}

// A combo's index typed: empty stands for none chosen (-1).
int IndiceISS(const std::string& prTexto, const char* prCampo) {
  if (Trim(prTexto).empty()) return -1;
  return std::stoi(TTrocaGlobalLancamentoEntSaiSerMGR::NumeroExigido(prTexto, prCampo));
}

std::string ParaExigido(const TParTroca& prPar, const char* prCampo) {
  if (Trim(prPar.Para).empty())
    throw Exception(std::string("Troca global recusada: informe o valor de ") + prCampo + " que substitui o atual.");
  return TTrocaGlobalLancamentoEntSaiSerMGR::NumeroExigido(prPar.Para, prCampo);
}

}  // namespace uTrocaGlobalServicoMGR_

using namespace uTrocaGlobalServicoMGR_;

void TTrocaISSBeloHorizonte::AddScriptUpdate(std::vector<std::string>& prScript, const std::string& prRestricao,
                                             int prSessao) const {
  const std::string t = "OKA_EMP_TMOVSERBHISS";
  const std::string wTabela = prSessao > 0 ? TDAOFactory::NomeTabelaSessao(t) + " X" : t;
  auto wUpdate = [&](const std::string& prColuna, const std::string& prValor, const std::string& prTeste) {
    LinhasISSFaltantes(prScript, t, prRestricao, prSessao);
    prScript.push_back("UPDATE " + wTabela + " SET " + prColuna + " = " + prValor + " where " + prTeste + " AND " +
                       prRestricao);
  };
  auto wLookup = [&](const char* prColuna, const TParTroca& prPar) {
    if (!prPar.Pedido()) return;
    const std::string wPara = ParaExigido(prPar, prColuna);
    const std::string wDe = Trim(prPar.De).empty() ? std::string() : TTrocaGlobalLancamentoEntSaiSerMGR::NumeroExigido(prPar.De, prColuna);
    wUpdate(prColuna, wPara, TTroca_Global_lancamento_Padrao_YKMGR::GetCondCampoInt(prColuna, wDe));
  };
  auto wCodigo = [&](const char* prColuna, const TParTroca& prPar) {
    if (!prPar.Pedido()) return;
    const std::string wPara = ParaExigido(prPar, prColuna);
    const bool wVazio = Trim(prPar.De).empty();
    const std::string wDe = wVazio ? std::string("0") : TTrocaGlobalLancamentoEntSaiSerMGR::NumeroExigido(prPar.De, prColuna);
    wUpdate(prColuna, wPara,
            std::string("(") + prColuna + " = " + wDe + (wVazio ? std::string(" OR ") + prColuna + " IS NULL" : std::string()) + ")");
  };
  wLookup("BDCODTPNE", CODTPNE);
  wLookup("BDCODMOD", CODMOD);
  wLookup("BDCODEXISSQN", CODEXISSQN);
  wLookup("BDCODREGESPT", CODREGESPT);
  if (TipoRecISSQN.Pedido()) {
    const int wPara = IndiceISS(TipoRecISSQN.Para, "tipo de recolhimento");
    if (wPara < 0) throw Exception("Troca global recusada: informe o tipo de recolhimento que substitui o atual.");
    const int wDe = IndiceISS(TipoRecISSQN.De, "tipo de recolhimento");
    wUpdate("BDTIPORECISSQN", std::to_string(wPara),
            "(BDTIPORECISSQN = " + std::to_string(wDe) + (wDe == -1 ? std::string(" OR BDTIPORECISSQN IS NULL") : std::string()) + ")");
  }
  wCodigo("BDCODTER", CODTER);
  wCodigo("BDCODCID", CODCID);
  wLookup("BDCODMOTCAN", CODMOTCAN);
}

void TTrocaISSContagem::AddScriptUpdate(std::vector<std::string>& prScript, const std::string& prRestricao) const {
  if (!CODTPREC.Pedido()) return;
  const int wPara = IndiceISS(CODTPREC.Para, "tipo de recolhimento");
  if (wPara < 0) throw Exception("Troca global recusada: informe o tipo de recolhimento que substitui o atual.");
  const int wDe = std::max(0, IndiceISS(CODTPREC.De, "tipo de recolhimento"));
  LinhasISSFaltantes(prScript, "OKA_EMP_TMOVSERDEISS", prRestricao);
  prScript.push_back("UPDATE OKA_EMP_TMOVSERDEISS SET BDCODTPREC = " + std::to_string(wPara) + " where " +
                     (wDe != 0 ? "(BDCODTPREC = " + std::to_string(wDe) + ")" : std::string("(BDCODTPREC is null)")) +
                     " AND " + prRestricao);
}

void TTrocaISSRecife::AddScriptUpdate(std::vector<std::string>& prScript, const std::string& prRestricao) const {
  if (!CODTPTRIB.Pedido()) return;
  const int wPara = IndiceISS(CODTPTRIB.Para, "tipo de tributação");
  if (wPara < 0) throw Exception("Troca global recusada: informe o tipo de tributação que substitui o atual.");
  const int wDe = IndiceISS(CODTPTRIB.De, "tipo de tributação");
  // Rows are inserted only when the test looks for rows without a value.
  if (wDe == -1) LinhasISSFaltantes(prScript, "OKA_EMP_TMOVSERRECIFE", prRestricao);
  prScript.push_back("UPDATE OKA_EMP_TMOVSERRECIFE SET BDCODTPTRIB = " + std::to_string(wPara + 1) + " where " +
                     (wDe == -1 ? std::string("(BDCODTPTRIB is null)") : "(BDCODTPTRIB = " + std::to_string(wDe + 1) + ")") +
                     " AND " + prRestricao);
}

TTrocaGlobalServicoMGR::~TTrocaGlobalServicoMGR() = default;

TTrocaGlobalServicoMGR* TTrocaGlobalServicoMGR::CreateMgr(TComponent* prOwner, TTipoLancamentoYKTroca prTipo) {
  auto* w = CriaDAO<TTrocaGlobalServicoMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  w->SetTipoLancamento(prTipo);
  return w;
}

TTrocaISSBeloHorizonte& TTrocaGlobalServicoMGR::InicializaISSBeloHorizonte() {
  FISSBeloHorizonte = std::make_unique<TTrocaISSBeloHorizonte>();
  return *FISSBeloHorizonte;
}

TTrocaISSContagem& TTrocaGlobalServicoMGR::InicializaISSContagem() {
  FISSContagem = std::make_unique<TTrocaISSContagem>();
  return *FISSContagem;
}

TTrocaISSRecife& TTrocaGlobalServicoMGR::InicializaISSRecife() {
  FISSRecife = std::make_unique<TTrocaISSRecife>();
  return *FISSRecife;
}

void TTrocaGlobalServicoMGR::AddScriptUpdate() {
  // A pair that cannot be written refuses the run with its line; nothing is applied.
  try {
    TTrocaGlobalLancamentoEntSaiSerMGR::AddScriptUpdate();
    ScriptServicos();
  } catch (const EInterrompido&) {
    throw;
  } catch (const Exception& e) {
    SetInconsistencias(e.Message(), std::string());
  }
}

void TTrocaGlobalServicoMGR::ScriptAtividade(const std::string& prRestricao) {
  const std::string wPara = NumeroExigido(FAtividade.Para, "atividade municipal");
  const std::string wDe = Trim(FAtividade.De).empty() ? std::string() : NumeroExigido(FAtividade.De, "atividade municipal");
  const std::string e = std::to_string(FEmpresa);
  // The Simples Nacional bases of the items of the de activity go; a company of the Simples Nacional
  // gets them built again from the new activity, but for received services (they pay none).
  DeleteSN(true);
  const std::string wNat = GetCondicoesSQLCFOP("i", true);
  FScriptUpdate.push_back("UPDATE " + GetTabelaItens() + " i SET BDCODATVM = " + wPara + " where " +
                          GetCondCampoInt("i.BDCODATVM", wDe) + " and " + prRestricao +
                          (wNat.empty() ? std::string() : " and " + wNat));
  if (EmpresaSimplesNacional() && FTipoLancamento != tltServicoRecebido) MontaScriptSN(true);
}

// ---- Simples Nacional bases of the replaced items

namespace uTrocaGlobalServicoMGR_ {

// One configuration of the company's Simples Nacional plan for services (0: none).
struct TConfSNServico {
  int64_t Atividade = 0, Cidade = 0, AtividadeMunicipal = 0, OrdemATVM = 0, Natureza = 0, OrdemCFOP = 0, Base = 0,
          Imposto = 0, TipoImposto = 0;
};

int64_t Int(const Variant& v) { return v.IsNull() ? 0 : v.AsInt64Def(); }

// The revenue base of ISS withheld of an annex (the first character of the activity text).
std::string BaseRetencaoAnexoSN(const std::string& prAtividade) {
  switch (prAtividade.empty() ? ' ' : prAtividade[0]) {
    case '2': return "24";
    case '3': return "11";
    case '4': return "14";
    case '5': return "17";
    case '6': return "27";
    default: return {};
  }
}

std::string Chave(std::initializer_list<int64_t> prPartes) {
  std::string w;
  for (int64_t p : prPartes) w += (w.empty() ? "" : ".") + std::to_string(p);
  return w;
}

// A configuration field: "null" for 0.
std::string IntNull(int64_t v) { return v == 0 ? std::string("null") : std::to_string(v); }

}  // namespace uTrocaGlobalServicoMGR_

std::string TTrocaGlobalServicoMGR::ItensDoFiltroSN(bool prATVM, const std::string& prAlias) {
  if (!prATVM) return {};
  const std::string wDe = CodigoTroca(FAtividade.De);
  return wDe.empty() || wDe == "0" ? " and " + prAlias + ".BDCODATVM is null"
                                   : " and " + prAlias + ".BDCODATVM = " + wDe;
}

void TTrocaGlobalServicoMGR::DeleteSN(bool prATVM) {
  TTrocaGlobalLancamentoEntSaiSerMGR::DeleteSN(prATVM);
  const std::string e = std::to_string(FEmpresa);
  const std::string wEntradas = "select AUX.BDCHAVE from " + GetTabelaMovimento() + " AUX join " + GetTabelaItens() +
                                " ITENS on (ITENS.BDCODEMP = AUX.BDCODEMP and ITENS.BDCHAVE = AUX.BDCHAVE) where " +
                                GetCondicoesSQLCabecalho(tcaNenhum, "AUX", false) + ItensDoFiltroSN(prATVM, "ITENS");
  std::string w = "delete from OKA_EMP_TMOVSERSN sn where (sn.BDCODEMP = " + e + ") and " +
                  GetWhereChaveBetween("sn", "BDCHAVE", true) + "(sn.BDCHAVE in (" + wEntradas + "))";
  // An activity replacement takes the rows of the items of the de activity only.
  if (prATVM)
    w += " and sn.BDORDEM in (select x.BDORDEM from " + GetTabelaItens() + " x where x.BDCODEMP = sn.BDCODEMP and "
         "x.BDCHAVE = sn.BDCHAVE" + ItensDoFiltroSN(true, "x") + ")";
  FScriptUpdate.push_back(w);
}

void TTrocaGlobalServicoMGR::MontaScriptSN(bool prATVM) {
  TTrocaGlobalLancamentoEntSaiSerMGR::MontaScriptSN(prATVM);
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  const std::string wParaNat = CodigoTroca(FCFOP.Para);
  // A para nature that stays out of the Simples Nacional: the bases stay deleted.
  if (!prATVM && !wParaNat.empty()) {
    const auto n = c.ConsultaSQL("select upper(coalesce(BDNAOLEVARSN, 'FALSE')) from OKA_BASE_TNATOP where BDCODNAT = " +
                                 wParaNat);
    if (!n.empty() && Trim(n[0][0].AsStringDef()) == "TRUE") return;
  }
  const std::string wFiltro = GetCondicoesSQLCabecalho(prATVM ? tcaNenhum : tcaCFOP, "AUX", false);
  // The period of the filtered entries: the annexes of one side of 2018 only.
  const auto p = c.ConsultaSQL("select min(AUX.BDDATAEMISSAO), max(AUX.BDDATAEMISSAO) from " + GetTabelaMovimento() +
                               " AUX where " + GetWhereChaveBetween("AUX", "BDCHAVE", true) + wFiltro);
  if (p.empty() || p[0][0].IsNull()) return;
  const TDateTime wIni = p[0][0].AsDateTime(), wFim = p[0][1].AsDateTime();
  if (YearOf(wIni) <= 2017 && YearOf(wFim) >= 2018) {
    SetInconsistencias("Para empresas do Simples Nacional só pode ser efetuada a troca global de condição de pagamento, "
                       "CFOP e atividade municipal filtrando lançamentos de até 2017 ou após 2018",
                       std::string());
    return;
  }
  TComponent wPosse(nullptr);
  auto* wEmpresa = new TEdit_Codigo_Search_KVT(&wPosse);
  wEmpresa->SetTipoCodigo(1);
  wEmpresa->SetValor(FEmpresa);
  wEmpresa->ExecutaSearch();
  const std::string wAtividades = TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(wEmpresa, wIni);
  int wAno = 0, wMes = 0, wDia = 0;
  DecodeDate(wIni, wAno, wMes, wDia);
  const std::string wRef = std::to_string(wAno * 100 + wMes);
  const auto wEmp = c.ConsultaSQL("SELECT FIRST 1 upper(coalesce(SP.BDSERVICO, 'FALSE')), coalesce(SP.BDCODCID, 0) FROM "
                                  "SP_CONSULTAEMPRESAS_SIS(" + wRef + ", " + e + ", NULL) SP");
  const bool wServico = !wEmp.empty() && Trim(wEmp[0][0].AsStringDef()) == "TRUE";
  const int64_t wCidade = wEmp.empty() ? 0 : Int(wEmp[0][1]);
  if (wAtividades.empty() || !wServico) {
    SetInconsistencias(std::string("Falta informar o anexo da atividade de serviço (Simples Nacional) na aba enquadramento "
                                   "federal do cadastro de empresas na referência ") +
                           (wAno <= 2017 ? "até 2017!" : "a partir de 2018!"),
                       std::string());
    return;
  }
  // The configurations of the activities of the items (and the para one) and of their natures (and
  // the para one), keyed as they are looked for; the first of a key is kept (the preponderant one
  // comes first).
  TTextoSQL wLista;
  wLista.Literal(wAtividades);
  const std::string wIn = "(select x.BDCODATIVSIMPNAC from OKA_BASE_TATIVIDADE_SN x where position(',' || "
                          "x.BDCODATIVSIMPNAC || ',' in ',' || replace(" + wLista.Texto() + ", ' ', '') || ',') > 0)";
  const std::string wItensFiltro = "select %s from " + GetTabelaItens() + " i join " + GetTabelaMovimento() +
                                   " m on (m.BDCODEMP = i.BDCODEMP and m.BDCHAVE = i.BDCHAVE) where " +
                                   GetCondicoesSQLCabecalho(tcaNenhum, "m", false);
  auto wSubItens = [&](const std::string& prColuna) {
    std::string s = wItensFiltro;
    s.replace(s.find("%s"), 2, "distinct i." + prColuna);
    return s;
  };
  const std::string wParaATVM = CodigoTroca(FAtividade.Para).empty() ? "0" : CodigoTroca(FAtividade.Para);
  const auto wConfs = c.ConsultaSQL(
      "select * from (select a.BDCODATIVSIMPNAC, a.BDCODCID, a.BDCODATVM, a.BDCODCONFATVMSN, cast(null as integer) "
      "BDCODNAT, cast(null as integer) BDCODCONFSN, a.BDCODBASESN, a.BDCODIMPOSTO, a.BDCODTIPOIMPOSTO, "
      "upper(a.BDPREPONDERANTE) BDPREPONDERANTE, a.BDCODPLANOCONFSN from OKA_BASE_TCONFATVMSN a where "
      "a.BDCODATIVSIMPNAC in " + wIn + " and (a.BDCODATVM = " + wParaATVM + " or a.BDCODATVM in (" +
      wSubItens("BDCODATVM") + ")) union all select n.BDCODATIVSIMPNAC, cast(null as integer), cast(null as integer), "
      "cast(null as integer), n.BDCODNAT, n.BDCODCONFSN, n.BDCODBASESN, n.BDCODIMPOSTO, n.BDCODTIPOIMPOSTO, "
      "upper(n.BDPREPONDERANTE), n.BDCODPLANOCONFSN from OKA_BASE_TNATOPCONFSN n where n.BDCODATIVSIMPNAC in " + wIn +
      " and (n.BDCODNAT = " + (wParaNat.empty() ? std::string("0") : wParaNat) + " or n.BDCODNAT in (" +
      wSubItens("BDCODNAT") + " and exists (select 1 from OKA_BASE_TNATOP t where t.BDCODNAT = i.BDCODNAT and "
      "upper(coalesce(t.BDNAOLEVARSN, 'FALSE')) <> 'TRUE')))) order by 5, 1, 2, 3, 10 desc");
  std::map<std::string, TConfSNServico> wLista_;
  int64_t rAtv = -1, rCid = -1, rAtvm = -1, rNat = -1, rPlano = -1, rBase = -1;
  for (const auto& l : wConfs) {
    TConfSNServico r;
    r.Atividade = Int(l[0]);
    r.Cidade = Int(l[1]);
    r.AtividadeMunicipal = Int(l[2]);
    r.OrdemATVM = Int(l[3]);
    r.Natureza = Int(l[4]);
    r.OrdemCFOP = Int(l[5]);
    r.Base = Int(l[6]);
    r.Imposto = Int(l[7]);
    r.TipoImposto = Int(l[8]);
    const int64_t wPlano = Int(l[10]);
    if (!(r.Atividade == rAtv && r.Cidade == rCid && r.AtividadeMunicipal == rAtvm && r.Natureza == rNat &&
          wPlano == rPlano)) {
      rAtv = r.Atividade, rCid = r.Cidade, rAtvm = r.AtividadeMunicipal, rNat = r.Natureza, rPlano = wPlano;
      wLista_.emplace(Chave({r.Atividade, r.Cidade, r.AtividadeMunicipal, r.Natureza, wPlano}), r);
    }
    const std::string wRet = BaseRetencaoAnexoSN(std::to_string(r.Atividade));
    // (activity, city, municipal activity and plan are the row's by now)
    if (r.Base != rBase && !wRet.empty() && wRet == std::to_string(r.Base)) {
      rBase = r.Base;
      wLista_.emplace(Chave({r.Atividade, r.Cidade, r.AtividadeMunicipal, 0, r.Base, wPlano}), r);
    }
  }
  // The plan of the company.
  const auto wPl = c.ConsultaSQL(
      "select coalesce((select first 1 f.BDCODPLANOCONFSN from VW_OKA_BASE_TEMPPARFED f where f.BDCODEMP = " + e +
      " and f.BDREFEMP <= " + wRef + " order by f.BDREFEMP desc), (select first 1 pl.BDCODPLANOCONFSN from "
      "OKA_BASE_TPLANOCONFSN pl where upper(pl.BDPLANOPADRAO) = 'TRUE' order by 1), 1) from RDB$DATABASE");
  const int64_t wPlanoItem = wPl.empty() ? 1 : Int(wPl[0][0]);
  const std::string wDeTexto = Trim(prATVM ? FAtividade.De : FCFOP.De);
  const std::string wParaTexto = Trim(prATVM ? FAtividade.Para : FCFOP.Para);
  const int64_t wATVMPara = std::stoll(wParaATVM);
  const int64_t wNatPara = wParaNat.empty() ? 0 : std::stoll(wParaNat);
  // The configuration of an item: by the activity of its bases (prComAtividade: it has one), the
  // entry's city, its municipal activity and nature, and ISS withheld.
  auto wConfiguracao = [&](bool prComAtividade, int64_t wAtividade, int64_t wCidadeLanc, int64_t wATVMItem,
                           int64_t wNatItem, bool prRetido) -> const TConfSNServico* {
    auto wAcha = [&](const std::string& k) -> const TConfSNServico* {
      auto it = wLista_.find(k);
      return it == wLista_.end() ? nullptr : &it->second;
    };
    // ISS withheld: the withholding configuration of the annex, the entry's city and the activity.
    if (prRetido && prComAtividade) {
      const std::string wRet = BaseRetencaoAnexoSN(std::to_string(wAtividade));
      if (!wRet.empty())
        if (const TConfSNServico* w = wAcha(Chave({wAtividade, wCidadeLanc, wATVMItem, 0, std::stoll(wRet), wPlanoItem})))
          return w;
    }
    const int64_t m = wATVMPara > 0 ? wATVMPara : wATVMItem;
    const int64_t n = wNatPara > 0 ? wNatPara : wNatItem;
    const TConfSNServico* wConf = nullptr;
    if (wAtividade > 0) {
      wConf = wAcha(Chave({wAtividade, wCidade, m, 0, wPlanoItem}));
      if (!wConf) wConf = wAcha(Chave({wAtividade, 0, 0, n, wPlanoItem}));
    } else if (wAtividade == 0) {
      std::vector<int64_t> wAnexos;
      for (char a : {'3', '4', '5'})
        if (wAtividades.find(a) != std::string::npos) wAnexos.push_back(a - '0');
      for (int64_t x : wAnexos)
        if (!wConf) wConf = wAcha(Chave({x, wCidade, m, 0, wPlanoItem}));
      for (int64_t x : wAnexos)
        if (!wConf) wConf = wAcha(Chave({x, 0, 0, n, wPlanoItem}));
    }
    return wConf;
  };
  auto wSemConfiguracao = [&] {
    SetInconsistencias(std::string(prATVM ? "Base do simples nacional não cadastrada para atividade municipal: "
                                          : "Base do simples nacional não cadastrada para natureza: ") +
                           wParaTexto + ")",
                       std::string());
  };
  // The items of the filtered entries that are not cancelled (before the script: the old values and
  // the old bases), with the plan of the company.
  const std::string wDosItens =
      " from " + GetTabelaMovimento() + " AUX join " + GetTabelaItens() +
      " ITENS on (ITENS.BDCODEMP = AUX.BDCODEMP and ITENS.BDCHAVE = AUX.BDCHAVE) left join OKA_EMP_TMOVSERRET ret on "
      "(ret.BDCODEMP = AUX.BDCODEMP and ret.BDCHAVE = AUX.BDCHAVE) left join OKA_EMP_TMOVSERSN sn on (sn.BDCODEMP = "
      "ITENS.BDCODEMP and sn.BDCHAVE = ITENS.BDCHAVE and sn.BDORDEM = ITENS.BDORDEM) where " +
      GetWhereChaveBetween("AUX", "BDCHAVE", true) + wFiltro + " and " +
      TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("AUX") + ItensDoFiltroSN(prATVM, "ITENS");
  if (prATVM) {
    MontaScriptSNAtividade(wDosItens, wDeTexto, wParaTexto, wPlanoItem, [&](const std::vector<Variant>& l) {
      const TConfSNServico* w = wConfiguracao(Int(l[0]) != 0, Int(l[0]), Int(l[1]), Int(l[2]), Int(l[3]), Int(l[4]) != 0);
      if (!w) wSemConfiguracao();
      return w ? std::vector<int64_t>{w->Base, w->Imposto, w->TipoImposto, w->Natureza, w->Atividade, w->OrdemCFOP,
                                      w->Cidade, w->OrdemATVM, w->AtividadeMunicipal}
               : std::vector<int64_t>{};
    });
    return;
  }
  const auto wItens = c.ConsultaSQL(
      "select AUX.BDCODEMP, AUX.BDCHAVE, ITENS.BDORDEM, ITENS.BDCODATVM, ITENS.BDCODNAT, sn.BDCODATIVSIMPNAC, "
      "AUX.BDCODCID, ret.BDISSRET, coalesce(sum(sn.BDVLRBASE), ITENS.BDVLRCONTAB), count(AUX.BDCHAVE), "
      "count(sn.BDCHAVESN)" + wDosItens + " group by 1, 2, 3, 4, 5, 6, 7, 8, ITENS.BDVLRCONTAB order by 2, 3");
  // The entries with an item without a base, or with several, are left pending, once each.
  std::vector<int64_t> wSemBase, wVariasBases;
  for (const auto& l : wItens) {
    const int64_t wChave = Int(l[1]), wOrdem = Int(l[2]);
    const Variant& wValor = l[8];
    const TConfSNServico* wConf =
        wConfiguracao(!l[5].IsNull(), l[5].IsNull() ? 0 : Int(l[5]), Int(l[6]), Int(l[3]), Int(l[4]),
                      !l[7].IsNull() && l[7].AsCurrency() > Currency());
    if (!wConf) {
      wSemConfiguracao();
      return;
    }
    const std::string k = std::to_string(wChave);
    if (Int(l[10]) == 0) wSemBase.push_back(wChave);
    if (Int(l[9]) > 1) wVariasBases.push_back(wChave);
    FScriptUpdate.push_back(
        "UPDATE OR INSERT INTO OKA_EMP_TMOVSERSN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDCODIMPOSTO, "
        "BDVLRBASE, BDCODTIPOIMPOSTO, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODCID, BDCODCONFATVMSN, BDCODATVM, "
        "BDCODPLANOCONFSN) VALUES (" + e + ", " + k + ", " + std::to_string(wOrdem) + ", 1, " + IntNull(wConf->Base) +
        ", " + IntNull(wConf->Imposto) + ", " + ValorBaseSN(wValor) + ", " + IntNull(wConf->TipoImposto) + ", " +
        IntNull(wConf->Natureza) + ", " + IntNull(wConf->Atividade) + ", " + IntNull(wConf->OrdemCFOP) + ", " +
        IntNull(wConf->Cidade) + ", " + IntNull(wConf->OrdemATVM) + ", " + IntNull(wConf->AtividadeMunicipal) + ", " +
        IntNull(wPlanoItem) + ") MATCHING (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN)");
  }
  if (GetHugeFileForTpIntegracao()) return;
  for (const std::string& w : CondicoesDasChaves(FEmpresa, wSemBase)) AddStatus(w, 20, wDeTexto, wParaTexto);
  for (const std::string& w : CondicoesDasChaves(FEmpresa, wVariasBases)) AddStatus(w, 5, wDeTexto, wParaTexto);
}

void TTrocaGlobalServicoMGR::MontaScriptSNAtividade(
    const std::string& prDosItens, const std::string& prDe, const std::string& prPara, int64_t prPlano,
    const std::function<std::vector<int64_t>(const std::vector<Variant>&)>& prConfiguracao) {
  using namespace uTrocaGlobalServicoMGR_;
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  // The items listed now, before the script deletes their bases: one row per item and activity of
  // its bases (none read as 0).
  c.ExecSQL("delete from TMP_OKA_EMP_TMOVTROCA_SNSER");
  c.ExecSQL("insert into TMP_OKA_EMP_TMOVTROCA_SNSER (BDCODEMP, BDCHAVE, BDORDEM, BDCODATIVSIMPNAC, BDCODCID, BDCODATVM, "
            "BDCODNAT, BDRETIDO, BDVLRBASE, BDQTDLINHAS, BDQTDBASES) select AUX.BDCODEMP, AUX.BDCHAVE, ITENS.BDORDEM, "
            "coalesce(sn.BDCODATIVSIMPNAC, 0), coalesce(AUX.BDCODCID, 0), coalesce(ITENS.BDCODATVM, 0), "
            "coalesce(ITENS.BDCODNAT, 0), iif(coalesce(ret.BDISSRET, 0) > 0, 1, 0), coalesce(sum(sn.BDVLRBASE), "
            "ITENS.BDVLRCONTAB), count(AUX.BDCHAVE), count(sn.BDCHAVESN)" + prDosItens +
            " group by 1, 2, 3, 4, 5, 6, 7, 8, ITENS.BDVLRCONTAB");
  // One statement per configuration found: its items get one row (key 1) each; a base not above 0
  // is written as 0.
  const auto wGrupos = c.ConsultaSQL("select distinct BDCODATIVSIMPNAC, BDCODCID, BDCODATVM, BDCODNAT, BDRETIDO from "
                                     "TMP_OKA_EMP_TMOVTROCA_SNSER order by 1, 2, 3, 4, 5");
  static const char* const cColunas[] = {"BDCODBASESN", "BDCODIMPOSTO", "BDCODTIPOIMPOSTO", "BDCODNAT",
                                         "BDCODATIVSIMPNAC", "BDCODCONFSN", "BDCODCID", "BDCODCONFATVMSN", "BDCODATVM"};
  for (const auto& g : wGrupos) {
    const std::vector<int64_t> wConf = prConfiguracao(g);
    if (wConf.empty()) return;
    std::string wSet = "d.BDVLRBASE = s.BDVLRBASE, d.BDCODPLANOCONFSN = " + IntNull(prPlano), wNomes, wValores;
    for (size_t i = 0; i < wConf.size(); ++i) {
      wSet += std::string(", d.") + cColunas[i] + " = " + IntNull(wConf[i]);
      wNomes += std::string(", ") + cColunas[i];
      wValores += ", " + IntNull(wConf[i]);
    }
    std::string wGrupo;
    const char* const cGrupo[] = {"BDCODATIVSIMPNAC", "BDCODCID", "BDCODATVM", "BDCODNAT", "BDRETIDO"};
    for (size_t i = 0; i < 5; ++i)
      wGrupo += std::string(i == 0 ? "" : " and ") + "t." + cGrupo[i] + " = " + std::to_string(Int(g[i]));
    FScriptUpdate.push_back("merge into OKA_EMP_TMOVSERSN d using (select t.BDCODEMP, t.BDCHAVE, t.BDORDEM, "
                            "iif(t.BDVLRBASE > 0, t.BDVLRBASE, 0) BDVLRBASE from TMP_OKA_EMP_TMOVTROCA_SNSER t where " +
                            wGrupo + ") s on (d.BDCODEMP = s.BDCODEMP and d.BDCHAVE = s.BDCHAVE and d.BDORDEM = "
                            "s.BDORDEM and d.BDCHAVESN = 1) when matched then update set " + wSet +
                            " when not matched then insert (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDVLRBASE, "
                            "BDCODPLANOCONFSN" + wNomes + ") values (s.BDCODEMP, s.BDCHAVE, s.BDORDEM, 1, s.BDVLRBASE, " +
                            IntNull(prPlano) + wValores + ")");
  }
  if (GetHugeFileForTpIntegracao()) return;
  // The entries with an item without a base, or with several, are left pending, once each.
  for (const auto& [wJustificativa, wCondicao] :
       {std::pair{20, std::string("t.BDQTDBASES = 0")}, std::pair{5, std::string("t.BDQTDLINHAS > 1")}})
    if (!c.ConsultaSQL("select first 1 1 from TMP_OKA_EMP_TMOVTROCA_SNSER t where " + wCondicao).empty())
      AddStatus("MOV.BDCODEMP = " + e + " AND exists (select 1 from TMP_OKA_EMP_TMOVTROCA_SNSER t where t.BDCODEMP = "
                "MOV.BDCODEMP and t.BDCHAVE = MOV.BDCHAVE and " + wCondicao + ")",
                wJustificativa, prDe, prPara);
}


void TTrocaGlobalServicoMGR::ScriptServicos() {
  const std::string e = std::to_string(FEmpresa);
  auto wRestricao = [&](const std::string& prAlias) {
    return "(" + prAlias + ".BDCODEMP = " + e + ") AND " + GetWhereChaveBetween(prAlias, "BDCHAVE", true) +
           RestricaoLancamento(prAlias + ".BDCHAVE", tcaNenhum, false);
  };
  // 1. City of the service.
  if (FCidade.Pedido()) {
    const std::string wPara = NumeroExigido(FCidade.Para, "cidade");
    const std::string wDe = Trim(FCidade.De).empty() ? std::string() : NumeroExigido(FCidade.De, "cidade");
    FScriptUpdate.push_back("update " + GetTabelaMovimento() + " MOV set MOV.BDCODCID = " + wPara + " where " +
                            GetCondCampoInt("MOV.BDCODCID", wDe) + " AND " + GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false));
  }
  // 2. Municipal activity (a para that is no code above 0 writes nothing).
  if (FAtividade.Pedido()) {
    const std::string d = SoNumeros(Trim(FAtividade.Para));
    if (!d.empty() && d == Trim(FAtividade.Para) && std::stoll(d.substr(0, 18)) > 0) ScriptAtividade(wRestricao("i"));
  }
  // 3. IR revenue code of the items.
  if (FCodRecIR.Pedido()) {
    const std::string wPara = NumeroExigido(FCodRecIR.Para, "código de receita do IR");
    const std::string wDe = Trim(FCodRecIR.De).empty() ? std::string() : NumeroExigido(FCodRecIR.De, "código de receita do IR");
    const std::string wNat = GetCondicoesSQLCFOP("i", true);
    FScriptUpdate.push_back("UPDATE " + GetTabelaItens() + " i SET BDCODREC = " + wPara + " where " +
                            GetCondCampoInt("i.BDCODREC", wDe) + " and " + wRestricao("i") +
                            (wNat.empty() ? std::string() : " and " + wNat));
  }
  // 4. Model.
  if (FModeloPar.Pedido()) {
    const bool wDeVazio = Trim(FModeloPar.De).empty();
    const std::string wDe = wDeVazio ? std::string() : NumeroExigido(FModeloPar.De, "modelo");
    const std::string wPara = Trim(FModeloPar.Para).empty() ? std::string("NULL") : NumeroExigido(FModeloPar.Para, "modelo");
    const std::string wCond = wDeVazio ? std::string("(MOV.BDMODELO IS NULL)") : "(MOV.BDMODELO = " + wDe + ")";
    if (!wDeVazio && !Trim(FModeloPar.Para).empty() && !ModeloNaMesmaFamilia(FModeloPar.De, FModeloPar.Para) &&
        !GetHugeFileForTpIntegracao())
      AddStatus(wCond + " AND " + GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false), 7, ModeloDoisDigitos(FModeloPar.De),
                ModeloDoisDigitos(FModeloPar.Para));
    FScriptUpdate.push_back("update " + GetTabelaMovimento() + " MOV set MOV.BDMODELO = " + wPara + " where " + wCond +
                            " AND " + GetCondicoesSQLCabecalho(tcaModelo, "MOV", false));
  }
  // 5. Origin of credit of the service lines (an empty para leaves none).
  if (FOrigemCredito.Pedido()) {
    const std::string wPara = Trim(FOrigemCredito.Para).empty() ? std::string("Null")
                                                                : NumeroExigido(FOrigemCredito.Para, "origem do crédito");
    const std::string wDe = Trim(FOrigemCredito.De).empty() ? std::string() : NumeroExigido(FOrigemCredito.De, "origem do crédito");
    const std::string wNat = GetCondicoesSQLCFOP("p", true);
    FScriptUpdate.push_back("UPDATE " + GetTabelaMovimentoProd() + " p SET BDIND_ORIG_CRED = " + wPara + " where " +
                            GetCondCampoInt("p.BDIND_ORIG_CRED", wDe) + " and " + wRestricao("p") +
                            (wNat.empty() ? std::string() : " and " + wNat) + GetCondicaoProduto("p"));
  }
  // 6. Municipal ISS data of the cities. The restriction names the stored service headers: in a
  // bulk import it would reach stored entries sharing a key with staged ones, so none is written.
  if (GetHugeFileForTpIntegracao()) return;
  const std::string wISS = "(BDCODEMP = " + e + ") AND " + GetWhereChaveBetween("", "BDCHAVE", true) + "(BDCHAVE in (select "
                           "BDCHAVE from " + GetTabelaMovimento() + " where " + GetCondicoesSQLCabecalho(tcaNenhum, "", false) +
                           "))";
  if (FISSBeloHorizonte) FISSBeloHorizonte->AddScriptUpdate(FScriptUpdate, wISS);
  if (FISSContagem) FISSContagem->AddScriptUpdate(FScriptUpdate, wISS);
  if (FISSRecife) FISSRecife->AddScriptUpdate(FScriptUpdate, wISS);
}

// ---- import session

bool TTrocaGlobalServicoMGR::ExecuteSessaoImportacao(int prSessao) {
  if (!IniciaSessao(prSessao, "serviços")) return false;
  // Contagem's and Recife's data are not staged by any import (the confirmation copies none).
  if ((FISSContagem && FISSContagem->CODTPREC.Pedido()) || (FISSRecife && FISSRecife->CODTPTRIB.Pedido())) {
    FMensagem = "Troca global recusada: os dados do ISS de Contagem e de Recife não vêm na sessão da importação; "
                "troque-os depois de confirmada a importação.";
    return false;
  }
  // The Simples Nacional bases of the staged items follow the file's activity: the session keeps them.
  if (FAtividade.Pedido() && EmpresaSimplesNacional()) {
    FMensagem = "Troca global recusada: empresa do Simples Nacional; troque a atividade municipal depois de confirmada "
                "a importação.";
    return false;
  }
  const int s = prSessao;
  const std::string H = TabelaSessao(GetTabelaMovimento()), I = TabelaSessao(GetTabelaItens()),
                    P = TabelaSessao(GetTabelaMovimentoProd());
  auto wDe = [](const TParTroca& prPar, const char* prCampo) {
    return Trim(prPar.De).empty() ? std::string() : NumeroExigido(prPar.De, prCampo);
  };
  try {
    if (FCidade.Pedido())
      FScriptUpdate.push_back("UPDATE " + H + " MOV SET MOV.BDCODCID = " + NumeroExigido(FCidade.Para, "cidade") +
                              " WHERE " + GetCondCampoInt("MOV.BDCODCID", wDe(FCidade, "cidade")) + " AND " +
                              CondicaoCabecalhoSessao(s, "MOV"));
    if (FAtividade.Pedido()) {
      const std::string d = SoNumeros(Trim(FAtividade.Para));
      if (!d.empty() && d == Trim(FAtividade.Para) && std::stoll(d.substr(0, 18)) > 0)
        FScriptUpdate.push_back("UPDATE " + I + " i SET BDCODATVM = " + NumeroExigido(FAtividade.Para, "atividade municipal") +
                                " WHERE " + GetCondCampoInt("i.BDCODATVM", wDe(FAtividade, "atividade municipal")) +
                                " AND " + RestricaoSessao(s, "i"));
    }
    if (FCodRecIR.Pedido())
      FScriptUpdate.push_back("UPDATE " + I + " i SET BDCODREC = " + NumeroExigido(FCodRecIR.Para, "código de receita do IR") +
                              " WHERE " + GetCondCampoInt("i.BDCODREC", wDe(FCodRecIR, "código de receita do IR")) +
                              " AND " + RestricaoSessao(s, "i"));
    if (FModeloPar.Pedido()) {
      const bool wDeVazio = Trim(FModeloPar.De).empty();
      const std::string wPara = Trim(FModeloPar.Para).empty() ? std::string("NULL") : NumeroExigido(FModeloPar.Para, "modelo");
      FScriptUpdate.push_back("UPDATE " + H + " MOV SET MOV.BDMODELO = " + wPara + " WHERE " +
                              (wDeVazio ? std::string("(MOV.BDMODELO IS NULL)")
                                        : "(MOV.BDMODELO = " + NumeroExigido(FModeloPar.De, "modelo") + ")") +
                              " AND " + CondicaoCabecalhoSessao(s, "MOV"));
    }
    if (FOrigemCredito.Pedido()) {
      const std::string wPara = Trim(FOrigemCredito.Para).empty() ? std::string("Null")
                                                                  : NumeroExigido(FOrigemCredito.Para, "origem do crédito");
      FScriptUpdate.push_back("UPDATE " + P + " p SET BDIND_ORIG_CRED = " + wPara + " WHERE " +
                              GetCondCampoInt("p.BDIND_ORIG_CRED", wDe(FOrigemCredito, "origem do crédito")) + " AND " +
                              RestricaoSessao(s, "p"));
    }
    if (FISSBeloHorizonte) FISSBeloHorizonte->AddScriptUpdate(FScriptUpdate, RestricaoSessao(s, "X"), s);
  } catch (const Exception& e) {
    FScriptUpdate.clear();
    FMensagem = e.Message();
    return false;
  }
  return ExecutaScriptSessao(s);
}

}  // namespace escrita
