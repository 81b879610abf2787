// The run of a global replace: list, questions, script, regeneration and commit, under the hold of
// the kind's period.

#include "replace/uTroca_Global_lancamento_Padrao_YKMGR.h"

#include <algorithm>
#include <cctype>

#include "entries/headers/uOKA_EMP_TF100STATUS.h"
#include "entries/headers/uOKA_EMP_TMOVENTSTATUS.h"
#include "entries/headers/uOKA_EMP_TMOVSAISTATUS.h"
#include "entries/headers/uOKA_EMP_TMOVSERSTATUS.h"
#include "entries/reaccounting/uReservaPeriodoRecontabilizacao.h"
#include "redz/uOKA_EMP_TREDZDADOSSPEDDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/enlace/servidor/LogEvent.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uTroca_Global_lancamento_Padrao_YKMGR_ {

std::string Literal(const std::string& prTexto) {
  TTextoSQL w;
  w.Literal(prTexto);
  return w.Texto();
}

// The digits of a code typed, as a number's text; "0" for none.
std::string NumeroDriver(const std::string& prTexto) {
  const std::string d = SoNumeros(Trim(prTexto));
  if (d.empty()) return "0";
  return std::to_string(std::stoll(d.substr(0, 18)));
}

std::string DataSQL(TDateTime prData) {
  TTextoSQL w;
  w.Data(prData);
  return w.Texto();
}

// Rolls the run's transaction back unless it was committed.
class TTransacaoTroca {
public:
  explicit TTransacaoTroca(TConexaoBanco& prConexao) : FConexao(prConexao) { FConexao.StartTransaction(); }
  ~TTransacaoTroca() {
    if (!FFeita) {
      try {
        FConexao.Rollback();
      } catch (...) {
      }
    }
  }
  void Commit() {
    FConexao.Commit();
    FFeita = true;
  }
  void Rollback() {
    FFeita = true;
    FConexao.Rollback();
  }

private:
  TConexaoBanco& FConexao;
  bool FFeita = false;
};

}  // namespace uTroca_Global_lancamento_Padrao_YKMGR_

bool TParTroca::Pedido() const { return Trim(De) != Trim(Para); }

void TCarregaNCMPROD::CarregaDados(TConexaoBanco& prConexao, int prEmpresa) {
  if (prEmpresa == FEmpresa) return;
  FPares.clear();
  for (const auto& l : prConexao.ConsultaSQL("select BDCODPROD, BDNCMPROD from TCADPRO_VINC where BDCODEMP = " +
                                             std::to_string(prEmpresa)))
    FPares.emplace_back(Trim(l[0].AsStringDef()), Trim(l[1].AsStringDef()));
  std::sort(FPares.begin(), FPares.end());
  FEmpresa = prEmpresa;
}

bool TCarregaNCMPROD::BuscaNCMPorProduto(const std::string& prProduto, const std::string& prNCM) const {
  return std::binary_search(FPares.begin(), FPares.end(), std::make_pair(Trim(prProduto), Trim(prNCM)));
}

TTroca_Global_lancamento_Padrao_YKMGR::~TTroca_Global_lancamento_Padrao_YKMGR() = default;

bool TTroca_Global_lancamento_Padrao_YKMGR::Inicializa() {
  TDAOFactory::Inicializa();
  if (!FInconsistencia) FInconsistencia = new TInconsistencias_KVT(this);
  return true;
}

// ---- tables and columns of the kind

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetSufixo() const {
  switch (FTipoLancamento) {
    case tltEntrada: return "ENT";
    case tltSaida: return "SAI";
    case tltServicoEmitido:
    case tltServicoRecebido: return "SER";
    case tltDemDocOpAqui:
    case tltDemDocOpRec: return "DOC";
    case tltReducaoZ: return "RDZ";
    default: return {};
  }
}

bool TTroca_Global_lancamento_Padrao_YKMGR::GetDemaisDocumentos() const {
  return FTipoLancamento == tltDemDocOpAqui || FTipoLancamento == tltDemDocOpRec;
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetTabelaMovimento() const {
  if (GetDemaisDocumentos()) return "OKA_EMP_TMOVDEMAISDOC_F100";
  if (FTipoLancamento == tltReducaoZ) return "OKA_EMP_TREDZ";
  const std::string s = GetSufixo();
  return s.empty() ? std::string() : "OKA_EMP_TMOV" + s;
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetTabelaItens() const {
  if (FTipoLancamento == tltReducaoZ) return {};
  if (GetDemaisDocumentos()) return {};
  const std::string s = GetSufixo();
  return s.empty() ? std::string() : "OKA_EMP_TMOV" + s + "ITENS";
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetTabelaMovimentoProd() const {
  switch (FTipoLancamento) {
    case tltEntrada: return "OKA_EMP_TMOVPROENT";
    case tltSaida: return "OKA_EMP_TMOVPROSAI";
    case tltServicoEmitido:
    case tltServicoRecebido: return "OKA_EMP_TA170";
    default: return {};
  }
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetTabelaParcelamento() const {
  if (FTipoLancamento == tltReducaoZ) return {};
  if (GetDemaisDocumentos()) return "OKA_EMP_TMOVF100PAR";
  const std::string s = GetSufixo();
  return s.empty() ? std::string() : "OKA_EMP_TMOV" + s + "PAR";
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetTabelaMovimentoRet() const {
  if (FTipoLancamento == tltReducaoZ) return {};
  if (GetDemaisDocumentos()) return "OKA_EMP_TMOVDEMRET";
  const std::string s = GetSufixo();
  return s.empty() ? std::string() : "OKA_EMP_TMOV" + s + "RET";
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetTabelaMovimentoRetINSS() const {
  return FTipoLancamento == tltEntrada || GetDemaisDocumentos() ? std::string() : GetTabelaMovimentoDed();
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetTabelaMovimentoDed() const {
  if (FTipoLancamento == tltReducaoZ) return {};
  if (GetDemaisDocumentos()) return {};
  const std::string s = GetSufixo();
  return s.empty() ? std::string() : "OKA_EMP_TMOV" + s + "DED";
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetTabelaLancPR() const {
  if (FTipoLancamento == tltReducaoZ) return {};
  if (GetDemaisDocumentos()) return "OKA_EMP_TMOVDEMAISDOCPR";
  const std::string s = GetSufixo();
  return s.empty() ? std::string() : "OKA_EMP_TMOV" + s + "PR";
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCampoNumDocIni() const {
  if (GetDemaisDocumentos()) return "BDNUMDOC";
  if (FTipoLancamento == tltReducaoZ) return "BDNUMCUPINI";
  return GetSufixo().empty() ? std::string() : "BDNUMDOCINI";
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCampoNumDocFim() const {
  // The incoming entries and the services received have one number.
  if (FTipoLancamento == tltEntrada || FTipoLancamento == tltServicoRecebido) return "BDNUMDOCINI";
  if (GetDemaisDocumentos()) return "BDNUMDOC";
  if (FTipoLancamento == tltReducaoZ) return "BDNUMCUPFIN";
  return GetSufixo().empty() ? std::string() : "BDNUMDOCFIM";
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCampoValor() const {
  if (GetDemaisDocumentos()) return "BDVL_OPER";
  if (FTipoLancamento == tltReducaoZ) return "BDVALVENBRU";
  return GetSufixo().empty() ? std::string() : "BDVALORNOTA";
}

bool TTroca_Global_lancamento_Padrao_YKMGR::AlteraCondicaoPagamento() const {
  if (!FParcelaAutomatica && Trim(FPagamento.De) == Trim(FPagamento.Para)) return false;
  return !Trim(FPagamento.De).empty() && !Trim(FPagamento.Para).empty();
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetUFEmpresa() {
  const auto r = Conexao().ConsultaSQL("SELECT SP.BDSIGLAUF FROM SP_CONSULTAEMPRESAS_SIS(" +
                                       std::to_string(GetReferenciaTroca()) + ", " + std::to_string(FEmpresa) +
                                       ", NULL) SP");
  return r.empty() ? std::string() : AnsiUpperCase(Trim(r[0][0].AsStringDef()));
}

int TTroca_Global_lancamento_Padrao_YKMGR::GetReferenciaTroca() const {
  // The reference the company is worked at; without one, the month of the period's end.
  if (TAmbiente::GetReferenciaAtual() > 0) return TAmbiente::GetReferenciaAtual();
  int a = 0, m = 0, d = 0;
  const TDateTime x = FDataFim.IsEmpty() ? FDataIni : FDataFim;
  if (x.IsEmpty()) return 0;
  DecodeDate(x, a, m, d);
  return a * 100 + m;
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCampoTol() const {
  if (GetDemaisDocumentos()) return "BDCHAVEDEMDOC";
  if (FTipoLancamento == tltReducaoZ) return "BDCHAVECFOP";
  const std::string s = GetSufixo();
  return s.empty() ? std::string() : "BDCHAVE" + s;
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCampoData(const std::string& prAlias) const {
  const std::string p = prAlias.empty() ? std::string() : prAlias + ".";
  switch (FTipoLancamento) {
    case tltEntrada: return p + "BDDATAENTRADAENT";
    case tltSaida: return p + "BDDATAEMISSAO";
    case tltServicoEmitido:
    case tltServicoRecebido: return TVerificaoDataServico::GetSQLCampoDataServico(prAlias.empty() ? GetTabelaMovimento() : prAlias);
    case tltDemDocOpAqui:
    case tltDemDocOpRec: return p + "BDDT_OPER";
    case tltReducaoZ: return p + "BDDATAREDZ";
    default: return {};
  }
}

// ---- codes

std::string TTroca_Global_lancamento_Padrao_YKMGR::TrocaPalavraTroca(const std::string& prTexto,
                                                                   const std::string& prVelho,
                                                                   const std::string& prNovo) {
  if (prVelho.empty()) return prTexto;
  auto wLetra = [](unsigned char c) { return std::isalnum(c) || c >= 0x80; };
  std::string w;
  size_t i = 0;
  while (i < prTexto.size()) {
    const size_t p = prTexto.find(prVelho, i);
    if (p == std::string::npos) break;
    const size_t f = p + prVelho.size();
    const bool wInteira = (p == 0 || !wLetra(static_cast<unsigned char>(prTexto[p - 1]))) &&
                          (f >= prTexto.size() || !wLetra(static_cast<unsigned char>(prTexto[f])));
    w += wInteira ? prTexto.substr(i, p - i) + prNovo : prTexto.substr(i, f - i);
    i = f;
  }
  return w + prTexto.substr(i);
}

int TTroca_Global_lancamento_Padrao_YKMGR::CodigoCST(bool prPIS, const std::string& prNumero) {
  const std::string n = uTroca_Global_lancamento_Padrao_YKMGR_::NumeroDriver(prNumero);
  const std::string wTabela = prPIS ? "OKA_BASE_TTABCSTPIS" : "OKA_BASE_TTABCSTCOF";
  const std::string wCod = prPIS ? "BDCODCSTPIS" : "BDCODCSTCOF";
  const std::string wCST = prPIS ? "BDCSTPIS" : "BDCSTCOF";
  const auto r = Conexao().ConsultaSQL("select first 1 " + wCod + " from " + wTabela + " where cast(" + wCST +
                                       " as integer) = " + n + " order by " + wCod);
  if (r.empty() || r[0][0].IsNull())
    throw Exception(std::string("CST ") + (prPIS ? "do PIS " : "da COFINS ") + Trim(prNumero) + " não cadastrado.");
  return static_cast<int>(r[0][0].AsInt64Def());
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::NumeroExigido(const std::string& prTexto, const char* prCampo) {
  const std::string t = Trim(prTexto);
  if (t.empty() || SoNumeros(t) != t)
    throw Exception(std::string("Troca global recusada: ") + prCampo + " \"" + t + "\" não é um código numérico.");
  return uTroca_Global_lancamento_Padrao_YKMGR_::NumeroDriver(t);
}

int TTroca_Global_lancamento_Padrao_YKMGR::PlanoContasEmpresa() {
  int a = 0, m = 0, d = 0;
  DecodeDate(FDataFim.IsEmpty() ? FDataIni : FDataFim, a, m, d);
  const auto r = Conexao().ConsultaSQL("select first 1 BDCODPLAPADRAO from TEMPRESAS_REF where BDCODEMP = " +
                                       std::to_string(FEmpresa) + " and BDREFEMP <= " + std::to_string(a * 100 + m) +
                                       " order by BDREFEMP desc");
  return r.empty() || r[0][0].IsNull() ? 0 : static_cast<int>(r[0][0].AsInt64Def());
}

bool TTroca_Global_lancamento_Padrao_YKMGR::ConcluiSessao(const std::string& prContagem) {
  if (!prContagem.empty()) {
    const auto r = Conexao().ConsultaSQL(prContagem);
    FQtdSelecionados = r.empty() ? 0 : static_cast<int>(r[0][0].AsInt64Def());
    if (FQtdSelecionados == 0) {
      FScriptUpdate.clear();
      FMensagem = "Nenhum lançamento encontrado para a troca.";
      return true;
    }
  }
  if (FScriptUpdate.empty()) {
    FMensagem = "Nenhuma troca pedida.";
    return false;
  }
  const std::string wErro = Executa_Script(FScriptUpdate);
  if (!wErro.empty()) {
    FMensagem = "Erro ao executar troca!\rErro: " + wErro;
    return false;
  }
  FMensagem = "Troca realizada com sucesso!";
  return true;
}

bool TTroca_Global_lancamento_Padrao_YKMGR::GetReferenciaSCP(const std::string& prSCP, int& prRef, TDateTime& prFim) {
  const std::string n = uTroca_Global_lancamento_Padrao_YKMGR_::NumeroDriver(prSCP);
  const auto r = Conexao().ConsultaSQL("select first 1 BDREFEMP, BDDATAFINAL from TEMPRESAS_SCP where BDCODEMP = " +
                                       std::to_string(FEmpresa) + " and BDCODSCP = " + n + " and BDREFEMP <= " +
                                       std::to_string(GetReferenciaTroca()) + " order by BDREFEMP desc");
  if (r.empty()) return false;
  prRef = static_cast<int>(r[0][0].AsInt64Def());
  prFim = r[0][1].IsNull() ? TDateTime() : r[0][1].AsDateTime();
  return true;
}

// ---- fragments

std::string TTroca_Global_lancamento_Padrao_YKMGR::CodigoTroca(const std::string& prTexto) {
  const std::string d = SoNumeros(Trim(prTexto));
  if (d.empty()) return {};
  return std::to_string(std::stoll(d.substr(0, 18)));
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::LiteralTroca(const std::string& prTexto) {
  return uTroca_Global_lancamento_Padrao_YKMGR_::Literal(prTexto);
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCondCampoInt(const std::string& prColuna, const std::string& prDe) {
  const std::string d = Trim(prDe);
  if (d.empty() || d == "0") return "((" + prColuna + " = 0) OR (" + prColuna + " is null))";
  const std::string n = SoNumeros(d).substr(0, 18);
  return "(" + prColuna + " = " + std::to_string(std::stoll(n.empty() ? "0" : n)) + ")";
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCondCampoStr(const std::string& prColuna, const std::string& prDe) {
  using namespace uTroca_Global_lancamento_Padrao_YKMGR_;
  const std::string d = AnsiUpperCase(Trim(prDe));
  std::string w = "(Upper(" + prColuna + ") = " + Literal(d) + ")";
  if (d.empty()) w = "(" + w + " OR (" + prColuna + " IS NULL))";
  return w;
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCondicaoAnd(const std::string& prAtual, const std::string& prCondicao) {
  if (prCondicao.empty()) return prAtual;
  if (prAtual.empty()) return "(" + prCondicao + ")";
  return prAtual + " AND (" + prCondicao + ")";
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetIntNull(const std::string& prValor) {
  const std::string d = SoNumeros(Trim(prValor)).substr(0, 18);
  if (d.empty() || std::stoll(d) == 0) return " NULL ";
  return std::to_string(std::stoll(d));
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetIntNullCombo(int prIndice) {
  return prIndice < 0 ? std::string(" is NULL ") : " = " + std::to_string(prIndice);
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetWhereChaveBetween(const std::string& prAlias,
                                                                       const std::string& prColuna,
                                                                       bool prAndNoFim) const {
  if (FChaveMin == 0 || FChaveMax == 0) return {};
  const std::string p = prAlias.empty() ? std::string() : prAlias + ".";
  return "(" + p + prColuna + " between " + std::to_string(FChaveMin) + " and " + std::to_string(FChaveMax) + ")" +
         (prAndNoFim ? " and " : "");
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCondicoesSQLCabecalho(TTipoCampoAlterandoTroca prTipoCampo,
                                                                           const std::string& prAlias,
                                                                           bool /*prIgnoraProdutos*/) {
  using namespace uTroca_Global_lancamento_Padrao_YKMGR_;
  const std::string p = prAlias.empty() ? std::string() : prAlias + ".";
  std::string w = "(" + p + "BDCODEMP = " + std::to_string(FEmpresa) + ")";
  w = GetCondicaoAnd(w, GetWhereChaveBetween(prAlias, "BDCHAVE", false));
  const std::string d = GetCampoData(prAlias);
  if (!FDataIni.IsEmpty()) w = GetCondicaoAnd(w, d + " >= " + DataSQL(FDataIni));
  if (!FDataFim.IsEmpty()) w = GetCondicaoAnd(w, d + " <= " + DataSQL(FDataFim));
  if (FTipoLancamento == tltServicoEmitido) w = GetCondicaoAnd(w, "COALESCE(" + p + "BDTIPLAN, 0) = 0");
  if (FTipoLancamento == tltServicoRecebido) w = GetCondicaoAnd(w, p + "BDTIPLAN = 1");
  // Other documents: the acquisitions (operation type 1) or the revenues (every other type).
  if (FTipoLancamento == tltDemDocOpAqui) w = GetCondicaoAnd(w, p + "BDIND_OPER = 1");
  if (FTipoLancamento == tltDemDocOpRec) w = GetCondicaoAnd(w, "COALESCE(" + p + "BDIND_OPER, 0) <> 1");
  // The document numbers: services compare them as numbers (their numbers may hold other text).
  const bool wServico = FTipoLancamento == tltServicoEmitido || FTipoLancamento == tltServicoRecebido;
  auto wNumero = [&](const std::string& prColuna) {
    return wServico ? "CAST(" + p + prColuna + " as numeric(15,0))" : p + prColuna;
  };
  const std::string wIni = SoNumeros(Trim(FNUMDOCINI)).substr(0, 15);
  const std::string wFim = SoNumeros(Trim(FNUMDOCFIM)).substr(0, 15);
  if (!wIni.empty())
    w = GetCondicaoAnd(w, wNumero(GetCampoNumDocIni()) + " >= " + std::to_string(std::stoll(wIni)));
  else
    w = GetCondicaoAnd(w, " (SELECT BDFOUND FROM SP_FILTER_DOC_TROCA_GLOBAL(" + wNumero(GetCampoNumDocIni()) +
                              ")) = 'TRUE' ");
  if (!wFim.empty()) w = GetCondicaoAnd(w, wNumero(GetCampoNumDocFim()) + " <= " + std::to_string(std::stoll(wFim)));
  // The payment condition: the filter's until the payment condition is replaced, the replaced one
  // after it (when the filter stood for the de condition).
  // A reading carries neither the payment condition nor the participant (its lines do).
  const bool wLeitura = FTipoLancamento == tltReducaoZ;
  if (FPagamentoFiltro >= 0 && !wLeitura) {
    int wCond = FPagamentoFiltro;
    if (prTipoCampo != tcaPagamento && FTrocouPagamento && AlteraCondicaoPagamento() &&
        std::to_string(FPagamentoFiltro) == Trim(FPagamento.De))
      wCond = static_cast<int>(std::stoll(SoNumeros(FPagamento.Para).empty() ? "0" : SoNumeros(FPagamento.Para)));
    w = GetCondicaoAnd(w, p + "BDCONDPGTO = " + std::to_string(wCond));
  }
  if (!wLeitura) {
    if (FCODTERFiltro > 0) w = GetCondicaoAnd(w, p + "BDCODTER = " + std::to_string(FCODTERFiltro));
    w = GetCondicaoAnd(w, " (SELECT BDFOUND FROM SP_FILTER_TER_TROCA_GLOBAL(" + p + "BDCODTER)) = 'TRUE' ");
  }
  // The values, inclusive.
  const std::string v = p + GetCampoValor();
  if (FVlrIgualA > Currency()) w = GetCondicaoAnd(w, v + " = " + FVlrIgualA.ToString('.'));
  if (FVlrMenorQue > Currency()) w = GetCondicaoAnd(w, v + " <= " + FVlrMenorQue.ToString('.'));
  if (FVlrMaiorQue > Currency()) w = GetCondicaoAnd(w, v + " >= " + FVlrMaiorQue.ToString('.'));
  return w;
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCondicaoProduto(const std::string& prAlias) const {
  using namespace uTroca_Global_lancamento_Padrao_YKMGR_;
  const std::string wProduto = Trim(FCODPRODFiltro), wNCM = Trim(FNCMPRODFiltro);
  const std::string wCentroCusto = GetCondicoesSQLCentroCusto(prAlias, true);
  if (wProduto.empty() && wNCM.empty())
    return wCentroCusto.empty() ? std::string() : " and (" + wCentroCusto + ")";
  if (!wNCM.empty() && (wNCM.size() != 8 || SoNumeros(wNCM) != wNCM))
    throw Exception("Troca global recusada: NCM \"" + wNCM + "\" do filtro não tem 8 dígitos.");
  const std::string p = prAlias + ".";
  // Goods lines hold the product's code as a number, service lines as text.
  const bool wServico = FTipoLancamento == tltServicoEmitido || FTipoLancamento == tltServicoRecebido;
  std::string w;
  if (!wProduto.empty())
    w = p + "BDCODPROD = " + (wServico ? Literal(wProduto) : NumeroExigido(wProduto, "produto do filtro"));
  if (!wNCM.empty())
    w = GetCondicaoAnd(w, "CAST(" + p + "BDCODPROD AS VARCHAR(60)) IN (SELECT TRIM(v.BDCODPROD) FROM TCADPRO_VINC v "
                          "WHERE v.BDCODEMP = " + std::to_string(FEmpresa) + " AND TRIM(v.BDNCMPROD) = " + Literal(wNCM) + ")");
  if (!wCentroCusto.empty()) w = GetCondicaoAnd(w, wCentroCusto);
  return " and (" + w + ")";
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCondicoesSQLCentroCusto(const std::string& prAlias,
                                                                             bool prItem) const {
  if (FCentroCustos < 0 || GetDemaisDocumentos() || FTipoLancamento == tltReducaoZ) return {};
  const std::string a = (prAlias.empty() ? (prItem ? GetTabelaItens() : GetTabelaMovimento()) : prAlias) + ".";
  const std::string wTabela = FTipoLancamento == tltEntrada ? "oka_emp_tmovccent"
                              : FTipoLancamento == tltSaida ? "oka_emp_tmovccsai"
                                                            : "oka_emp_tmovccser";
  std::string w = std::string(FCentroCustos == 0 ? "NOT " : "") + "EXISTS (SELECT BDCHAVE BDCODTPCC FROM " + wTabela +
                  " CC WHERE CC.BDCODEMP = " + std::to_string(FEmpresa) + " AND CC.BDCHAVE = " + a + "BDCHAVE";
  if (prItem) w += " AND CC.BDORDEM = " + a + "BDORDEM";
  const std::string wTipo = uTroca_Global_lancamento_Padrao_YKMGR_::NumeroDriver(FCODTPCC);
  if (FCentroCustos > 0 && !Trim(FCODTPCC).empty()) w += " AND CC.BDCODTPCC = " + wTipo;
  return w + ")";
}

bool TTroca_Global_lancamento_Padrao_YKMGR::GetFiltroProduto(const std::string& prProduto) {
  const std::string wProduto = Trim(FCODPRODFiltro), wNCM = Trim(FNCMPRODFiltro);
  if (!wProduto.empty() && Trim(prProduto) != wProduto) return false;
  if (wNCM.empty()) return true;
  if (!FCarregaNCMPROD) FCarregaNCMPROD = std::make_unique<TCarregaNCMPROD>();
  FCarregaNCMPROD->CarregaDados(Conexao(), FEmpresa);
  return FCarregaNCMPROD->BuscaNCMPorProduto(prProduto, wNCM);
}

// ---- messages and questions

bool TTroca_Global_lancamento_Padrao_YKMGR::GetExisteInconsistencia() const {
  if (FTrocaAbortada == 2) return true;
  const auto& w = FInconsistencia->Itens();
  if (w.empty()) return false;
  // Exchange-variation notices alone are shown and do not stop the run.
  bool wSoInformativos = true;
  for (const auto& i : w) wSoInformativos = wSoInformativos && i.FTipo == tiInformativo;
  if (wSoInformativos && (w.front().FTitulo.find("Variação Cambial") != std::string::npos ||
                          w.front().FMensagem.find("Variação Cambial") != std::string::npos)) {
    if (!FVariacaoMostrada) GetRespondedorDialogo().MostraInconsistencias(*FInconsistencia, "Troca global");
    FVariacaoMostrada = true;
    return false;
  }
  return true;
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetMensagemInconsistencia() const {
  return FTrocaAbortada == 2 ? "Troca global não efetuada!" : "Inconsistência ao executar troca!";
}

void TTroca_Global_lancamento_Padrao_YKMGR::SetInconsistencias(const std::string& prMensagem,
                                                              const std::string& prComplemento) {
  FInconsistencia->Add_Erro(prMensagem + prComplemento);
}

bool TTroca_Global_lancamento_Padrao_YKMGR::Pergunta(const std::string& prMensagem) {
  if (FTrocaAbortada == 2) return false;
  FMensagemTrocaAbortada = prMensagem;
  const TModalResult r = MessageDlgKVT(prMensagem, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, {"&Sim", "&Não"});
  if (r != mrYes) {
    FTrocaAbortada = 2;
    return false;
  }
  if (FShowSegurancaProcesso) {
    const TModalResult c =
        MessageDlgKVT("Confirma a execução do processo?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, {"&Sim", "&Não"});
    if (c != mrYes) {
      FTrocaAbortada = 2;
      return false;
    }
  }
  FTrocaAbortada = 1;
  return true;
}

void TTroca_Global_lancamento_Padrao_YKMGR::AddStatus(const std::string& prWhere, int prJustificativa,
                                                      const std::string& prDe, const std::string& prPara) {
  if (!FStatus) return;
  // The headers marked are listed first, so that the history reads a fixed condition.
  FScriptUpdate.push_back("delete from TMP_OKA_EMP_TMOVTROCA_STATUS");
  FScriptUpdate.push_back("insert into TMP_OKA_EMP_TMOVTROCA_STATUS (BDCODEMP, BDCHAVE) select MOV.BDCODEMP, "
                          "MOV.BDCHAVE from " + GetTabelaMovimento() + " MOV where " + prWhere);
  TStringList w;
  const TTextoSQL wWhere("exists (select 1 from TMP_OKA_EMP_TMOVTROCA_STATUS S where S.BDCODEMP = MOV.BDCODEMP and "
                         "S.BDCHAVE = MOV.BDCHAVE)");
  FStatus->GetScriptInsert(w, prDe, prPara, wWhere, prJustificativa, 0, 0);
  for (int i = 0; i < w.Count(); ++i) FScriptUpdate.push_back(w[i]);
}

void TTroca_Global_lancamento_Padrao_YKMGR::GetLogAcaoAuxiliar() {
  // The end of the run (written or stopped), with the user's decision when a question was asked.
  std::vector<std::string> w;
  if (FTrocaAbortada != 0 && !FMensagemTrocaAbortada.empty()) {
    w.push_back(StringReplace(FMensagemTrocaAbortada, "\r", " ", {rfReplaceAll}) +
                (FTrocaAbortada == 2 ? "   Não" : "   Sim"));
    if (FTrocaAbortada != 2) w.insert(w.end(), FSLMsgBaixaAgrupada.begin(), FSLMsgBaixaAgrupada.end());
  }
  TLogEvent::GravaLogProcesso(Conexao(), FEmpresa, "Troca global", w, cTipoLogProcesso, GetTabelaMovimento());
}

void TTroca_Global_lancamento_Padrao_YKMGR::Progresso(const std::string& prTexto) {
  if (FStatusProcesso) FStatusProcesso->setPrimaryStatusLabel(prTexto);
}

// ---- the run

void TTroca_Global_lancamento_Padrao_YKMGR::BeforeExecute() {
  if (!FStatus) {
    switch (FTipoLancamento) {
      case tltEntrada: FStatus = TOKA_EMP_TMOVENTSTATUSSMGR::CreateMgr(this, false); break;
      case tltSaida: FStatus = TOKA_EMP_TMOVSAISTATUSMGR::CreateMgr(this, false); break;
      case tltServicoEmitido:
      case tltServicoRecebido: FStatus = TOKA_EMP_TMOVSERSTATUSMGR::CreateMgr(this, false); break;
      case tltDemDocOpAqui:
      case tltDemDocOpRec: FStatus = TOKA_EMP_TF100STATUSMGR::CreateMgr(this, false); break;
      case tltReducaoZ: FStatus = TOKA_EMP_TREDZSTATUSMGR::CreateMgr(this, false, false); break;
      default: break;
    }
  }
  FChaveMin = FChaveMax = 0;
  FTrocouPagamento = false;
  TConexaoBanco& c = Conexao();
  // A company of Santa Catarina works at its competence from the first statement on.
  if (GetUFEmpresa() == "SC") {
    const std::string w = "EXECUTE PROCEDURE SP_SETA_COMPETENCIA(" + std::to_string(GetReferenciaTroca()) + ")";
    c.ExecSQL(w);
    FScriptUpdate.push_back(w);
  }
  // The documents and participants chosen one by one, for the filter procedures.
  c.ExecSQL("delete from TMP_TPLANO_TROCA_DOC");
  for (const std::string& d : FDocumentosIniciais) {
    const std::string n = SoNumeros(Trim(d)).substr(0, 15);
    if (!n.empty()) c.ExecSQL("insert into TMP_TPLANO_TROCA_DOC (BDNUMDOCINI) values ('" + std::to_string(std::stoll(n)) + "')");
  }
  c.ExecSQL("delete from TMP_TPLANO_TROCA_TER");
  for (int t : FParticipantesLista)
    c.ExecSQL("insert into TMP_TPLANO_TROCA_TER (BDCODTER) values (" + std::to_string(t) + ")");
  for (const char* t : {"delete from TMP_OKA_EMP_TMOVTROCA", "delete from TMP_OKA_EMP_TMOVTROCA_ONLINE",
                        "delete from TMP_OKA_EMP_TMOVTROCA_CFOP", "delete from TMP_OKA_EMP_TMOVTROCA_CONDPGTO"})
    c.ExecSQL(t);
  // The entries the cost-centre filter leaves out are not selected either: neither posted again nor
  // given the automatic plan's lines.
  std::string wSelecao = GetCondicoesSQLCabecalho(tcaNenhum, "MOV", true);
  if (const std::string cc = GetCondicoesSQLCentroCusto("MOV", false); !cc.empty())
    wSelecao = GetCondicaoAnd(wSelecao, cc);
  c.ExecSQL("insert into TMP_OKA_EMP_TMOVTROCA (BDCODEMP, BDCHAVE) select MOV.BDCODEMP, MOV.BDCHAVE from " +
            GetTabelaMovimento() + " MOV where " + wSelecao);
  const auto r = c.ConsultaSQL("select count(*), min(BDCHAVE), max(BDCHAVE) from TMP_OKA_EMP_TMOVTROCA where BDCODEMP = " +
                               std::to_string(FEmpresa));
  FQtdSelecionados = r.empty() ? 0 : static_cast<int>(r[0][0].AsInt64Def());
  FChaveMin = r.empty() ? 0 : static_cast<int>(r[0][1].AsInt64Def());
  FChaveMax = r.empty() ? 0 : static_cast<int>(r[0][2].AsInt64Def());
  FBaixasAgrupadasExcluidas.clear();
  FSLMsgBaixaAgrupada.clear();
  if (FQtdSelecionados > 0) VerificaTrocaPrazo();
  if (FQtdSelecionados > 0) VerificaBaixaAgrupada();
}

void TTroca_Global_lancamento_Padrao_YKMGR::VerificaBaixaAgrupada() {
  if (FTrocaAbortada == 2 || GetTabelaParcelamento().empty()) return;
  const std::string e = std::to_string(FEmpresa);
  std::string wTrocas;
  if (AlteraCondicaoPagamento()) wTrocas = GetCondCampoInt("mov.bdCONDPGTO", Trim(FPagamento.De));
  if (FCFOP.Pedido() && !Trim(FCFOP.De).empty() && !Trim(FCFOP.Para).empty())
    wTrocas += (wTrocas.empty() ? "" : " OR ") + GetCondCampoInt("i.bdCODNAT", SoNumeros(FCFOP.De));
  if (FSituacao.Pedido() && !Trim(FSituacao.De).empty() && !Trim(FSituacao.Para).empty()) {
    const std::string d = SoNumeros(FSituacao.De).empty() ? "0" : std::to_string(std::stoll(SoNumeros(FSituacao.De)));
    wTrocas += (wTrocas.empty() ? "" : " OR ") + std::string("((") + GetCondCampoInt("mov.bdCODSITNF", d) + ") AND (" + d +
               " IN(2,3,4,5)))";
  }
  const auto r = Conexao().ConsultaSQL(
      "SELECT DISTINCT PGTO.BDORDEMAGRUP FROM " + GetTabelaMovimento() + " mov " +
      (GetTabelaItens().empty() ? std::string()
                                : "JOIN " + GetTabelaItens() + " i ON (i.bdCODEMP = mov.bdCODEMP AND i.bdCHAVE = mov.bdCHAVE) ") +
      "JOIN " + GetTabelaParcelamento() + "PGTO pgto ON (pgto.bdCODEMP = mov.bdCODEMP AND pgto.bdCHAVE = mov.bdCHAVE) "
      "JOIN TMP_OKA_EMP_TMOVTROCA tmp ON(tmp.bdCODEMP = mov.bdCODEMP AND tmp.bdCHAVE = mov.bdCHAVE) WHERE " +
      GetWhereChaveBetween("mov", "BDCHAVE", true) + "(mov.bdCODEMP = " + e + ") AND (PGTO.BDORDEMAGRUP IS NOT NULL) "
      "AND (PGTO.BDORDEMAGRUP > 0) AND (mov.bdCHAVE IN ( SELECT bdCHAVE FROM " + GetTabelaMovimento() + " WHERE " +
      GetCondicoesSQLCabecalho(tcaNenhum, "", false) + ") ) " + (wTrocas.empty() ? std::string() : "AND (" + wTrocas + ") ") +
      "ORDER BY 1");
  if (r.empty() || r[0][0].AsInt64Def() <= 0) return;
  if (!Pergunta("Existem parcelas baixadas com contabilização agrupada nos documentos filtrados, caso prossiga com o "
                "processo de troca, as parcelas e baixas do mesmo agrupamento serão excluídas.\rDeseja continuar com a "
                "troca?"))
    return;
  static const char* const cMovimentos[] = {"Entrada", "Saída", "Serviço", "Serviço", "Demais documentos", "Demais documentos"};
  for (const auto& l : r) {
    const std::string g = std::to_string(l[0].AsInt64Def());
    FBaixasAgrupadasExcluidas += (FBaixasAgrupadasExcluidas.empty() ? "" : ",") + g;
    FSLMsgBaixaAgrupada.push_back("Chaves dos pagamentos excluídos: ");
    for (const auto& b : Conexao().ConsultaSQL("SELECT BDCHAVELAN, BDTIPOMOV FROM TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC WHERE "
                                               "BDCODEMP = " + e + " AND BDORDEMAGRUP = " + g +
                                               " AND BDTOTALIZADOR = 'False' ORDER BY 2, 1")) {
      const int64_t t = b[1].AsInt64Def();
      FSLMsgBaixaAgrupada.push_back(std::string(t >= 0 && t <= 5 ? cMovimentos[t] : "") + " - chave: " +
                                    std::to_string(b[0].AsInt64Def()));
    }
  }
}

void TTroca_Global_lancamento_Padrao_YKMGR::VerificaTrocaPrazo() {
  // Only a change of on-credit entries: their installments (and settlements) go.
  if (!AlteraCondicaoPagamento() || Trim(FPagamento.De) != "1" || FTrocaAbortada == 2 || GetTabelaParcelamento().empty())
    return;
  const std::string e = std::to_string(FEmpresa);
  const std::string wFiltro = "(mov.bdCHAVE IN ( SELECT bdCHAVE FROM " + GetTabelaMovimento() + " WHERE " +
                              GetCondicoesSQLCabecalho(tcaNenhum, "", false) + ") ) ";
  const auto r = Conexao().ConsultaSQL(
      "SELECT FIRST 1 mov.bdCHAVE, pgto.bdDATAPGTOPAR FROM " + GetTabelaMovimento() + " mov JOIN " +
      GetTabelaParcelamento() + "PGTO pgto ON (pgto.bdCODEMP = mov.bdCODEMP AND pgto.bdCHAVE = mov.bdCHAVE) WHERE " +
      GetWhereChaveBetween("mov", "BDCHAVE", true) + "(mov.bdCODEMP = " + e + ") AND (mov.bdCONDPGTO = 1) AND "
      "(pgto.bdVALORPGTOPAR > 0) AND (pgto.bdDATAPGTOPAR IS NOT NULL) AND " + wFiltro +
      "UNION ALL SELECT FIRST 1 mov.bdCHAVE, NULL AS bdDATAPGTOPAR FROM " + GetTabelaMovimento() + " mov JOIN " +
      GetTabelaParcelamento() + " pgto ON (pgto.bdCODEMP = mov.bdCODEMP AND pgto.bdCHAVE = mov.bdCHAVE) WHERE " +
      GetWhereChaveBetween("mov", "BDCHAVE", true) + "(mov.bdCODEMP = " + e + ") AND (mov.bdCONDPGTO = 1) AND " +
      wFiltro);
  if (r.empty()) return;
  Pergunta(r[0][1].IsNull() ? "Existem parcelas vinculadas aos documentos filtrados, caso prossiga as parcelas serão "
                              "excluídas!\rDeseja continuar a troca?"
                            : "Existem parcelas baixadas vinculadas aos documentos filtrados, caso prossiga as parcelas e "
                              "suas baixas serão excluídas!\rDeseja continuar a troca?");
}

void TTroca_Global_lancamento_Padrao_YKMGR::AddScriptUpdate() {
  // Every header of the filter is marked as touched by a global replace; a header an earlier replace
  // marked is not written again (each write of a row leaves a version the next writes step over).
  FScriptUpdate.push_back("update " + GetTabelaMovimento() + " MOV set MOV.BDCODTIPO = 131 where "
                          "(MOV.BDCODTIPO IS DISTINCT FROM 131) AND " + GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false));
  ScriptCondicaoPagamento();
  if (!GetTabelaMovimentoRet().empty()) ScriptRetencoes();
  if (!GetTabelaLancPR().empty()) ScriptProdutorRural();
}

bool TTroca_Global_lancamento_Padrao_YKMGR::Execute() {
  using namespace uTroca_Global_lancamento_Padrao_YKMGR_;
  FScriptUpdate.clear();
  FMensagem.clear();
  FMensagemTrocaAbortada.clear();
  FTrocaAbortada = 0;
  FQtdSelecionados = 0;
  FVariacaoMostrada = false;
  delete FInconsistencia;
  FInconsistencia = new TInconsistencias_KVT(this);
  if (GetSufixo().empty()) throw Exception("Tipo de lançamento inválido para a troca global.");
  if (FEmpresa <= 0) throw Exception("Empresa não informada para a troca global.");

  TConexaoBanco& c = Conexao();
  // The period of the kind is held from the list to the commit: saves of its entries and other
  // runs wait for it; this run's own writes go through.
  TReservaPeriodoRecontabilizacao wReserva(c, FEmpresa, {GetSufixo()}, FDataIni, FDataFim);
  wReserva.DispensaConexao(c);
  // The start of the run stays recorded whatever its end.
  TLogEvent::GravaLogProcesso(c, FEmpresa, "---- INÍCIO TRANSAÇÃO ----", {}, cTipoLogInicio, GetTabelaMovimento());
  TTransacaoTroca wTransacao(c);

  Progresso("Carregando lançamentos, aguarde...");
  BeforeExecute();
  if (GetExisteInconsistencia()) {
    FMensagem = GetMensagemInconsistencia();
    // The decision that stopped the run is recorded, alone.
    if (FTrocaAbortada == 2) {
      wTransacao.Rollback();
      GetLogAcaoAuxiliar();
    }
    return false;
  }
  if (FQtdSelecionados == 0) {
    FMensagem = "Nenhum lançamento encontrado para a troca.";
    return true;
  }
  AddScriptUpdate();
  if (GetExisteInconsistencia()) {
    FMensagem = GetMensagemInconsistencia();
    return false;
  }
  Progresso("Aplicando a troca, aguarde...");
  const std::string wErro = Executa_Script(FScriptUpdate, true);
  if (!wErro.empty()) {
    FMensagem = "Erro ao executar troca!\rErro: " + wErro;
    return false;
  }
  Progresso("Aplicando contabilização, aguarde...");
  try {
    SetDadosParcelamentoAutomatico();
    AposScript();
  } catch (const EInterrompido&) {
    throw;
  } catch (const Exception& e) {
    FMensagem = "Erro ao executar troca!\rErro: " + e.Message();
    return false;
  }
  if (FInconsistencia->CountErros() > 0) {
    FMensagem = "Erro ao executar troca!\rErro: " + FInconsistencia->Itens().front().FMensagem;
    return false;
  }
  // A Ctrl-C meanwhile leaves everything as it was.
  if (PontoInterrupcao("confirmacao")) throw EInterrompido("nada foi gravado.");
  GetLogAcaoAuxiliar();
  wTransacao.Commit();
  FMensagem = "Troca realizada com sucesso!";
  return true;
}

}  // namespace escrita
