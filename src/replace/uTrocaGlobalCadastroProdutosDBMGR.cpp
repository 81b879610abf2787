// The global replace of the product registry: the statements of the pairs, the TIPI exceptions of
// a new NCM, the script in one transaction and the process log.

#include "replace/uTrocaGlobalCadastroProdutosDBMGR.h"

#include "platform/enlace/servidor/LogEvent.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "replace/uTroca_Global_lancamento_Padrao_YKMGR.h"

namespace escrita {

namespace uTrocaGlobalCadastroProdutosDBMGR_ {

std::string LiteralProduto(const std::string& prTexto) { return TTroca_Global_lancamento_Padrao_YKMGR::LiteralTroca(prTexto); }

std::string Logico(bool prValor) { return prValor ? "'TRUE'" : "'FALSE'"; }
std::string TextoLogico(bool prValor) { return prValor ? "Sim" : "Não"; }

// The registry's text columns (compared as texts).
bool ColunaTexto(const std::string& prColuna) {
  return prColuna == "BDCODSAIDA" || prColuna == "BDDESCPROD" || prColuna == "BDAPEPROD" || prColuna == "BDINATIVO" ||
         prColuna == "BDNCMPROD" || prColuna == "BDCODPROD" || prColuna == "BDCODIAT";
}

// The tests of a pair.
bool Troca(const TDePara<int>& p) { return p.De != p.Para && p.Para != 0; }
bool Troca(const TDePara<bool>& p) { return p.De != p.Para; }
bool Troca(const TDePara<std::string>& p) { return Trim(p.De) != Trim(p.Para) && !Trim(p.Para).empty(); }
bool Troca(const TDePara<Currency>& p) {
  const Currency z;
  return !(p.De == p.Para) && (p.Para > z || (p.Para == z && p.De > z));
}

}  // namespace uTrocaGlobalCadastroProdutosDBMGR_

using namespace uTrocaGlobalCadastroProdutosDBMGR_;

void TTrocaGlobalCadastroProdutosMGR::PreencheCampos() {
  auto d = [](auto& p, const char* prCol, const char* prCampo) {
    p.FieldBD = prCol;
    p.Campo = prCampo;
  };
  auto& g = FAcoes.DadosGerais;
  d(g.CodUniMed, "BDCODUNIMED", "Unidade de medida");
  d(g.NCM, "BDNCMPROD", "NBM-NCM/SH");
  d(g.Excecao, "BDCODTIPI", "Exceção/NCM");
  d(g.CodIAT, "BDCODIAT", "Código IAT");
  auto& s = FAcoes.Sped;
  d(s.CodTipoSer, "BDCODTIPOSER", "Código do serviço");
  d(s.CodGen, "BDCODGEN", "Gênero");
  d(s.CodSer, "BDCODSER", "Tipo do item");
  d(s.CodCombANP, "BDCODCOMBANP", "Combustível ANP");
  d(s.TIPOPROD, "BDTIPOPROD", "Tipo do produto");
  d(s.ProdIncent, "BDPRODINCENTIVADO", "Produto Incentivado");
  d(s.CodItemGiaf, "BDCODITEMGIAF", "Código Item Giaf");
  d(s.IncentivoTransp, "BDINCENTIVOTRANSP", "Incentivo de transporte");
  d(s.OpeDifImportacao, "BDOPEDIFIMPORTACAO", "Operação com diferimento de importação");
  auto& p = FAcoes.Parametros;
  d(p.ICMS.CodCST, "BDCODCSTICMS", "CST ICMS");
  d(p.ICMS.Aliquota, "BDALIQICMS", "Alíquota ICMS");
  d(p.ICMS.BenefIcentFiscal, "BDBENEFINCENTFISCAL", "Benefício ou Icentivo Fiscal");
  d(p.ICMS.AliquotaEfetiva, "BDALIQICMSEFETIVO", "Alíquota ICMS Efetiva");
  d(p.ICMS.AliquotaFCP, "BDALIQFCP", "Alíquota FCP");
  d(p.ICMSST.Aliquota, "BDALIQICMSST", "Alíquota ICMS ST");
  d(p.ICMSST.AliquotaMVA, "BDPERCMVA", "% MVA");
  d(p.ICMSST.AliquotaRetida, "BDALIQICMSSTRET", "Alíquota ICMS ST Retido");
  d(p.IPI.Aliquota, "BDALIQIPI", "Alíquota IPI");
  d(p.Entrada.IPI.CodCST, "BDCODCSTIPIENT", "CST IPI - Entrada");
  d(p.Entrada.PIS.CodCST, "BDCODCSTPISENT", "CST PIS - Entrada");
  d(p.Entrada.PIS.Aliquota, "BDALIQPISENT", "Alíquota PIS - Entrada");
  d(p.Entrada.Cofins.CodCST, "BDCODCSTCOFENT", "CST Cofins - Entrada");
  d(p.Entrada.Cofins.Aliquota, "BDALIQCOFENT", "Alíquota Cofins - Entrada");
  d(p.Saida.IPI.CodCST, "BDCODCSTIPISAI", "CST IPI - Saída");
  d(p.Saida.PIS.CodCST, "BDCODCSTPISSAI", "CST PIS - Saída");
  d(p.Saida.PIS.Aliquota, "BDALIQPIS", "Alíquota PIS - Saída");
  d(p.Saida.Cofins.CodCST, "BDCODCSTCOFSAI", "CST Cofins - Saída");
  d(p.Saida.Cofins.Aliquota, "BDALIQCOF", "Alíquota Cofins - Saída");
}

// ---- where-clause

std::string TTrocaGlobalCadastroProdutosMGR::PreencheFiltroScript(const std::string& prWhere, const std::string& prColuna,
                                                                   const std::string& prValor) {
  const std::string v = Trim(prValor);
  if (prColuna.empty() || v.empty()) return prWhere;
  std::string t;
  if (prColuna == "BDDESCPROD") {
    const std::string u = AnsiUpperCase(v);
    t = "((" + prColuna + " like " + LiteralProduto("%" + u + "%") + ") or (" + prColuna + " = " + LiteralProduto(u) + "))";
  } else if (ColunaTexto(prColuna)) {
    t = prColuna + " = " + LiteralProduto(v);
  } else {
    t = prColuna + " = " + StringReplace(v, ",", ".", {rfReplaceAll});
  }
  return prWhere + (prWhere.empty() ? " where " : " and ") + t;
}

std::string TTrocaGlobalCadastroProdutosMGR::Filtros() {
  std::string w;
  const auto& f = FFiltro;
  const Currency z;
  auto i = [&](const char* c, int v) {
    if (v != 0 && TemColuna(c, "o filtro")) w = PreencheFiltroScript(w, c, std::to_string(v));
  };
  auto m = [&](const char* c, const Currency& v) {
    if (!(v == z) && TemColuna(c, "o filtro")) w = PreencheFiltroScript(w, c, v.ToString('.'));
  };
  auto t = [&](const char* c, const std::string& v) {
    if (!Trim(v).empty() && TemColuna(c, "o filtro")) w = PreencheFiltroScript(w, c, v);
  };
  i("BDCODPROD", f.CodProd);
  t("BDCODSAIDA", f.CodSaida);
  t("BDDESCPROD", f.DescProd);
  i("BDCODUNIMED", f.CodUniMed);
  i("BDNCMPROD", f.CodNCMProd);
  i("BDCODTIPOSER", f.CodTipoSer);
  i("BDCODGEN", f.CodGen);
  i("BDCODSER", f.CodSer);
  i("BDCODCOMBANP", f.CodCombANP);
  i("BDCODCSTICMS", f.ICMSCodCST);
  m("BDALIQICMS", f.ICMSAliquota);
  m("BDALIQICMSST", f.ICMSAliquotaST);
  m("BDALIQIPI", f.IPIAliquota);
  i("BDCODCSTIPIENT", f.EntradaIPI.CodCST);
  i("BDCODCSTPISENT", f.EntradaPIS.CodCST);
  m("BDALIQPISENT", f.EntradaPIS.Aliquota);
  i("BDCODCSTCOFENT", f.EntradaCofins.CodCST);
  m("BDALIQCOFENT", f.EntradaCofins.Aliquota);
  i("BDCODCSTIPISAI", f.SaidaIPI.CodCST);
  i("BDCODCSTPISSAI", f.SaidaPIS.CodCST);
  m("BDALIQPIS", f.SaidaPIS.Aliquota);
  i("BDCODCSTCOFSAI", f.SaidaCofins.CodCST);
  m("BDALIQCOF", f.SaidaCofins.Aliquota);
  return w;
}

std::string TTrocaGlobalCadastroProdutosMGR::GetCondicoesSQLCabecalho(const std::string& prColuna,
                                                                      const std::string& prDe) {
  // The products an import session staged are its company's (a session stages one company's
  // products, and holds no company column): the session alone names them.
  std::string w = Sessao() ? " WHERE BDSESSAO = " + std::to_string(FSessao) : " WHERE BDCODEMP = " + std::to_string(FCODEMP);
  w += " AND " + prDe;
  const std::string f = Filtros();
  if (!f.empty()) w += " and " + f.substr(std::string(" where ").size());
  (void)prColuna;
  return w;
}

bool TTrocaGlobalCadastroProdutosMGR::Sessao() const { return FTabela == "TMP_TCADPRO_TEMP"; }

bool TTrocaGlobalCadastroProdutosMGR::TemColuna(const std::string& prColuna, const std::string& prCampo) {
  if (FColunas.count(UpperCase(prColuna)) > 0) return true;
  if (FRecusa.empty())
    FRecusa = "Troca global recusada: " + std::string(Sessao() ? "os produtos da importação" : "os produtos") +
              " não têm " + (prCampo == "o filtro" ? "o campo do filtro " + prColuna : "\"" + prCampo + "\"") + ".";
  return false;
}

// ---- statements

void TTrocaGlobalCadastroProdutosMGR::Registra(const std::string& prCampo, const std::string& prDe,
                                               const std::string& prPara) {
  const std::string l = prCampo + ": " + prDe + " -> " + prPara + "]";
  if (FLog.empty() || FLog.back() != l) FLog.push_back(l);
}

void TTrocaGlobalCadastroProdutosMGR::LimpaExcecoes() {
  const auto& n = FAcoes.DadosGerais.NCM;
  const std::string wDe = n.De == 0 ? "((c.BDNCMPROD IS NULL) OR (TRIM(c.BDNCMPROD) IN ('', '0')))"
                                    : "(c.BDNCMPROD = " + LiteralProduto(std::to_string(n.De)) + ")";
  std::string w = GetCondicoesSQLCabecalho("BDNCMPROD", wDe) +
                  " AND c.bdCODTIPI IS NOT NULL AND NOT EXISTS (SELECT * FROM TCODEXTIPI e WHERE e.bdNCMPROD = " +
                  std::to_string(n.Para) + " AND e.bdCODTIPI = c.bdCODTIPI)";
  const auto r = TConexaoBanco::Atual().ConsultaSQL("SELECT FIRST 1 c.BDCODPROD FROM " + FTabela + " c" + w);
  if (r.empty()) return;
  const std::string wPergunta =
      "Ao trocar esse NCM as exceções cadastradas nos produtos serão apagadas.\rDeseja continuar?";
  const TModalResult wResposta =
      MessageDlgKVT(wPergunta, mtWarning, TMsgDlgButtons{mbYes, mbNo}, 0, {"&Sim", "&Não"});
  FMensagemTrocaAbortada = StringReplace(wPergunta, "\r", " ", {rfReplaceAll}) + (wResposta == mrYes ? "   Sim" : "   Não");
  if (wResposta != mrYes) {
    FTrocaAbortada = true;
    return;
  }
  FScriptUpdate.push_back("UPDATE " + FTabela + " c SET c.BDCODTIPI = NULL" + w);
}

void TTrocaGlobalCadastroProdutosMGR::AddScriptUpdate() {
  const std::string t = FTabela;
  // A de of 0 reaches the rows without a value and those of 0; a negative one (a list with nothing
  // chosen) the rows without a value.
  auto wCondInt = [](const std::string& c, int v) {
    if (v < 0) return "(" + c + " is null)";
    return v == 0 ? "((" + c + " is null) or (" + c + " = 0))" : "(" + c + " = " + std::to_string(v) + ")";
  };
  auto wInt = [&](const TDePara<int>& p, bool prNuloComZero = false, bool prAceitaZero = false) {
    const bool wTroca = prAceitaZero ? (p.De != p.Para && p.Para >= 0) : (prNuloComZero ? p.De != p.Para : Troca(p));
    if (!wTroca || FTrocaAbortada || !TemColuna(p.FieldBD, p.Campo)) return;
    const std::string v = prNuloComZero && p.Para == 0 ? std::string("NULL") : std::to_string(p.Para);
    FScriptUpdate.push_back("UPDATE " + t + " SET " + p.FieldBD + " = " + v +
                            GetCondicoesSQLCabecalho(p.FieldBD, wCondInt(p.FieldBD, p.De)));
    Registra(p.Campo, std::to_string(p.De), std::to_string(p.Para));
  };
  auto wMoeda = [&](const TDePara<Currency>& p) {
    if (!Troca(p) || FTrocaAbortada || !TemColuna(p.FieldBD, p.Campo)) return;
    const Currency z;
    const std::string c = p.FieldBD;
    const std::string wDe = p.De == z ? "((" + c + " is null) or (" + c + " = 0))" : "(" + c + " = " + p.De.ToString('.') + ")";
    FScriptUpdate.push_back("UPDATE " + t + " SET " + c + " = " + p.Para.ToString('.') +
                            GetCondicoesSQLCabecalho(c, wDe));
    Registra(p.Campo, p.De.ToString(), p.Para.ToString());
  };
  auto wLogico = [&](const TDePara<bool>& p, const std::string& prMais) {
    if (!Troca(p) || FTrocaAbortada || !TemColuna(p.FieldBD, p.Campo)) return;
    const std::string c = p.FieldBD;
    const std::string wDe = p.De ? "(" + c + " = 'TRUE')" : "((" + c + " IS NULL) OR (" + c + " = 'FALSE'))";
    FScriptUpdate.push_back("UPDATE " + t + " SET " + c + " = " + Logico(p.Para) + prMais +
                            GetCondicoesSQLCabecalho(c, wDe));
    Registra(p.Campo, TextoLogico(p.De), TextoLogico(p.Para));
  };
  auto& g = FAcoes.DadosGerais;
  wInt(g.CodUniMed);
  // The NCM: first the exceptions the new NCM does not have (asked); then the NCM, as its digits.
  if (Troca(g.NCM) && TemColuna(g.NCM.FieldBD, g.NCM.Campo)) {
    LimpaExcecoes();
    if (!FTrocaAbortada) {
      const std::string wDe = g.NCM.De == 0 ? "((BDNCMPROD IS NULL) OR (TRIM(BDNCMPROD) IN ('', '0')))"
                                            : "(BDNCMPROD = " + LiteralProduto(std::to_string(g.NCM.De)) + ")";
      FScriptUpdate.push_back("UPDATE " + t + " SET BDNCMPROD = " + LiteralProduto(std::to_string(g.NCM.Para)) +
                              GetCondicoesSQLCabecalho("BDNCMPROD", wDe));
      Registra(g.NCM.Campo, std::to_string(g.NCM.De), std::to_string(g.NCM.Para));
    }
  }
  wInt(g.Excecao, true);
  if (Troca(g.CodIAT) && !FTrocaAbortada && TemColuna(g.CodIAT.FieldBD, g.CodIAT.Campo)) {
    const std::string d = Trim(g.CodIAT.De);
    FScriptUpdate.push_back("UPDATE " + t + " SET BDCODIAT = " + LiteralProduto(Trim(g.CodIAT.Para)) +
                            GetCondicoesSQLCabecalho("BDCODIAT", d.empty() ? "((BDCODIAT IS NULL) OR (BDCODIAT = ''))"
                                                                           : "(BDCODIAT = " + LiteralProduto(d) + ")"));
    Registra(g.CodIAT.Campo, d, Trim(g.CodIAT.Para));
  }
  auto& s = FAcoes.Sped;
  wInt(s.CodTipoSer);
  wInt(s.CodGen);
  wInt(s.CodSer);
  wInt(s.CodCombANP);
  wInt(s.TIPOPROD, false, true);
  // Not incentivised any more: neither incentive flag nor GIAF item.
  wLogico(s.ProdIncent, s.ProdIncent.De && !s.ProdIncent.Para
                            ? ", BDOPEDIFIMPORTACAO = 'FALSE', BDINCENTIVOTRANSP = 'FALSE', BDCODITEMGIAF = NULL"
                            : std::string());
  wInt(s.CodItemGiaf);
  wLogico(s.IncentivoTransp, s.IncentivoTransp.Para ? ", BDOPEDIFIMPORTACAO = 'FALSE'" : std::string());
  wLogico(s.OpeDifImportacao, s.OpeDifImportacao.Para ? ", BDINCENTIVOTRANSP = 'FALSE'" : std::string());
  auto& p = FAcoes.Parametros;
  wInt(p.ICMS.CodCST);
  wMoeda(p.ICMS.Aliquota);
  wLogico(p.ICMS.BenefIcentFiscal, std::string());
  wMoeda(p.ICMS.AliquotaEfetiva);
  wMoeda(p.ICMS.AliquotaFCP);
  wMoeda(p.ICMSST.Aliquota);
  wMoeda(p.ICMSST.AliquotaMVA);
  wMoeda(p.ICMSST.AliquotaRetida);
  wMoeda(p.IPI.Aliquota);
  wInt(p.Entrada.IPI.CodCST);
  wInt(p.Entrada.PIS.CodCST);
  wMoeda(p.Entrada.PIS.Aliquota);
  wInt(p.Entrada.Cofins.CodCST);
  wMoeda(p.Entrada.Cofins.Aliquota);
  wInt(p.Saida.IPI.CodCST);
  wInt(p.Saida.PIS.CodCST);
  wMoeda(p.Saida.PIS.Aliquota);
  wInt(p.Saida.Cofins.CodCST);
  wMoeda(p.Saida.Cofins.Aliquota);
}

void TTrocaGlobalCadastroProdutosMGR::GravaLog() {
  std::vector<std::string> w;
  if (!FMensagemTrocaAbortada.empty()) w.push_back(FMensagemTrocaAbortada);
  if (!FTrocaAbortada) {
    w.push_back("Ações(De/Para)");
    w.insert(w.end(), FLog.begin(), FLog.end());
  }
  TLogEvent::GravaLogProcesso(TConexaoBanco::Atual(), FCODEMP, "Troca global de produtos", w);
}

bool TTrocaGlobalCadastroProdutosMGR::Execute() {
  FScriptUpdate.clear();
  FLog.clear();
  FTrocaAbortada = false;
  FMensagemTrocaAbortada.clear();
  FMsgFinal.clear();
  // The registry is a company's: without one nothing is written.
  if (FCODEMP <= 0) {
    FMsgFinal = "Troca global recusada: informe a empresa dos produtos.";
    return false;
  }
  if (Sessao() && FSessao <= 0) {
    FMsgFinal = "Troca global recusada: informe a sessão da importação dos produtos.";
    return false;
  }
  // The columns of the target table: a pair or filter of a column it has not is refused.
  FColunas.clear();
  for (const auto& l : TConexaoBanco::Atual().ConsultaSQL(
           "select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = " + LiteralProduto(FTabela)))
    FColunas.insert(UpperCase(Trim(l[0].AsStringDef())));
  FRecusa.clear();
  PreencheCampos();
  AddScriptUpdate();
  if (!FRecusa.empty()) {
    FScriptUpdate.clear();
    FMsgFinal = FRecusa;
    return false;
  }
  if (FTrocaAbortada) {
    FScriptUpdate.clear();
    GravaLog();
    FMsgFinal = "Troca abortada!";
    return false;
  }
  if (FScriptUpdate.empty()) {
    FMsgFinal = "Não existem registros para troca global!";
    return false;
  }
  FScriptUpdate.push_back("COMMIT WORK;");
  TComponent wDono(nullptr);
  const std::string wErro = TSQLMGR::CreateMgr(&wDono)->Executa_Script(FScriptUpdate);
  if (!wErro.empty()) {
    FMsgFinal = "Erro ao executar troca!\rErro: " + wErro;
    return false;
  }
  GravaLog();
  FMsgFinal = "Troca realizada com sucesso!";
  return true;
}

}  // namespace escrita
