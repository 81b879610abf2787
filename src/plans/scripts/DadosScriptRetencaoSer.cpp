#include "plans/scripts/DadosScriptRetencaoSer.h"

#include <charconv>
#include <vector>

#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/UsuarioMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace DadosScriptRetencaoSer_ {

constexpr const char* cPerguntaParcelasPagas =
    "Existem lançamentos à prazo com parcelas pagas, ao optar em efetuar a troca, as parcelas serão excluídas.";
constexpr const char* cPerguntaContinuar = "Deseja continuar a troca?";

bool Definido(const TTextoSQL& prValor) { return !prValor.Vazio(); }

// The nature-of-withholding indicator counts only when it is not the word null.
bool IndicadorDefinido(const TTextoSQL& prValor) {
  return !prValor.Vazio() && UpperCase(Trim(prValor.Texto())) != "NULL";
}

// An integer the plan row gave as text, written as a number; not a whole number stops the run.
std::string InteiroPlano(const std::string& prTexto, const char* prNome, int prChave) {
  const std::string w = Trim(prTexto);
  long long v = 0;
  const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
  if (w.empty() || r.ec != std::errc() || r.ptr != w.data() + w.size())
    throw Exception(std::string(prNome) + " da linha do plano não é um número inteiro (\"" + w +
                    "\"): chave " + std::to_string(prChave) + ".");
  TTextoSQL t;
  t.Inteiro(v);
  return t.Texto();
}

// One withheld tax of the installments: its value expression on the builder, the installment
// column, the withheld column, the company flag and whether it is read from the deduction table.
struct TParcelaImposto {
  const TTextoSQL* Valor;
  const char* ColunaParcela;
  const char* ColunaRetida;
  const char* Flag;
  bool Deducao;
  bool Irrf;
};

}  // namespace DadosScriptRetencaoSer_

using namespace DadosScriptRetencaoSer_;

TDadosScriptRetencaoSer::TDadosScriptRetencaoSer(TComponent* prOwner) : TDadosScriptPadrao(prOwner) {
  FPrimeiroIndex = 0;
  NovoFiltro();
}

void TDadosScriptRetencaoSer::Inicializa(bool /*prInsert*/) {
  FTableName.clear();
  FChaveTroca = 0;
}

bool TDadosScriptRetencaoSer::PossuiCodNat() const {
  return !FCODNATRENDPIS.Vazio() || !FCODNATRENDCOFINS.Vazio() || !FCODNATRENDCSLL.Vazio() ||
         !FCODNATRENDIRRF.Vazio();
}

int TDadosScriptRetencaoSer::CodEmp() const {
  return FDAOSqlLancamentos ? FDAOSqlLancamentos->FieldByName("BDCODEMP").AsInteger() : 0;
}

TDadosScriptRetencaoSer::TTabelasRet TDadosScriptRetencaoSer::TabelasRet(TTipoLancTroca prTipoLan) {
  if (prTipoLan == tltSaidas)
    return {"OKA_EMP_TMOVSAI",        "OKA_EMP_TMOVSAIITENS", "OKA_EMP_TMOVPROSAI",   "OKA_EMP_TMOVSAIPAR",
            "OKA_EMP_TMOVSAIPARPGTO", "OKA_EMP_TMOVSAIRET",   "OKA_EMP_TMOVSAIDED",   "TOL_OKA_EMP_TSAIINSS",
            "",                       "BDDATAEMISSAO",        false};
  if (prTipoLan == tltEntradas)
    return {"OKA_EMP_TMOVENT",        "OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVPROENT",   "OKA_EMP_TMOVENTPAR",
            "OKA_EMP_TMOVENTPARPGTO", "OKA_EMP_TMOVENTRET",   "OKA_EMP_TMOVENTDED",   "",
            "TOL_OKA_EMP_TENTINSSCONT", "BDDATAENTRADAENT",   false};
  return {"OKA_EMP_TMOVSER",        "OKA_EMP_TMOVSERITENS", "OKA_EMP_TA170",        "OKA_EMP_TMOVSERPAR",
          "OKA_EMP_TMOVSERPARPGTO", "OKA_EMP_TMOVSERRET",   "OKA_EMP_TMOVSERDED",   "TOL_OKA_EMP_TSERINSS",
          "TOL_OKA_EMP_TSERINSSCONT", "BDDATAEMISSAO",      true};
}

std::string TDadosScriptRetencaoSer::GetWhereRetencao(const std::string& a, const TTabelasRet& t,
                                                      bool prProduto) const {
  TTextoSQL c;
  c << CodEmp();
  std::string w = " where " + a + ".bdcodemp = " + c.Texto() + GetWhereChaveBetween(a, "BDCHAVE");
  w += " and exists (select 1 from TMP_OKA_EMP_TPLANOTROCATEMP tmp where tmp.BDCODEMP = " + a +
       ".BDCODEMP and tmp.BDCHAVE = " + a + ".BDCHAVE)";
  if (FFiltro && FFiltro->PossuiFiltro())
    w += " and exists (select 1 from " + t.Cabecalho + " lan left join " + t.Itens +
         " itens on (itens.bdcodemp = lan.bdcodemp and itens.bdchave = lan.bdchave) left join " + t.Produtos +
         " pro on (pro.bdcodemp = itens.bdcodemp and pro.bdchave = itens.bdchave and pro.bdordem = itens.bdordem)"
         " where lan.bdcodemp = " + a + ".bdcodemp and lan.bdchave = " + a + ".bdchave and" +
         FFiltro->getWhere().Texto() + ")";
  w += std::string(prProduto ? " and exists" : " and not exists") + " (select 1 from " + t.Produtos +
       " pro2 where pro2.bdcodemp = " + a + ".bdcodemp and pro2.bdchave = " + a + ".bdchave)";
  return w + " ";
}

std::string TDadosScriptRetencaoSer::MontaSQLRet(const std::string& prColuna, const TTextoSQL& prExpressao,
                                                 const TTabelasRet& t, bool prProduto) const {
  std::string w;
  if (UpperCase(prColuna) != "BDVLRBASEINSS") w = "Coalesce(ret." + prColuna + ",0) + ";
  const std::string x = prProduto ? "mov" : "item";
  w += "Coalesce(( select sum(" + prExpressao.Texto() + ")  from " + (prProduto ? t.Produtos : t.Itens) + " " + x +
       " where " + x + ".bdcodemp = ret.bdcodemp and " + x + ".bdchave = ret.bdchave and exists (select 1 from " +
       t.Cabecalho + " lan left join " + t.Itens +
       " itens on (itens.bdcodemp = lan.bdcodemp and itens.bdchave = lan.bdchave)";
  if (prProduto)
    w += " left join " + t.Produtos +
         " pro on (pro.bdcodemp = itens.bdcodemp and pro.bdchave = itens.bdchave and pro.bdordem = itens.bdordem)";
  w += " where lan.bdcodemp = " + x + ".bdcodemp and lan.bdchave = " + x + ".bdchave";
  if (prProduto)
    w += std::string(" and pro.bdordem = mov.bdordem and ") +
         (t.Servico ? "pro.bdnum_item = mov.bdnum_item" : "pro.bdordempro = mov.bdordempro");
  else
    w += " and itens.bdordem = item.bdordem";
  if (FFiltro && FFiltro->PossuiFiltro()) w += " and" + FFiltro->getWhere().Texto();
  return w + ") ),0) ";
}

std::string TDadosScriptRetencaoSer::GetScriptGPSGerada(const std::string& prColuna, const std::string& prNovo,
                                                        const TTabelasRet& t) {
  std::vector<std::string> wTestes;
  if (!t.LigaNotas.empty())
    wTestes.push_back("(select first 1 l.BDCODEMP from " + t.LigaNotas +
                      " l join HDWF_EMP_TNOTASFISCAIS n on (n.BDCODEMP = l.BDCODEMP and n.BDCHAVE = l.BDCHAVERH)"
                      " join HDWF_EMP_THISTNF h on (h.BDCODEMP = n.BDCODEMP and h.BDCHAVENF = n.BDCHAVE)"
                      " where l.BDCODEMP = ret.BDCODEMP and l.BDCHAVEYK = ret.BDCHAVE) IS NOT NULL");
  if (!t.LigaContrib.empty())
    wTestes.push_back("(select first 1 l.BDCODEMP from " + t.LigaContrib +
                      " l join HDWF_EMP_TNFCONT n on (n.BDCODEMP = l.BDCODEMP and n.BDCHAVE = l.BDCHAVERH)"
                      " join HDWF_EMP_DARF_TNFCONT h on (h.BDCODEMP = n.BDCODEMP and h.BDCHAVENFCONT = n.BDCHAVE)"
                      " where l.BDCODEMP = ret.BDCODEMP and l.BDCHAVEYK = ret.BDCHAVE) IS NOT NULL");
  std::string wGuia;
  for (const std::string& s : wTestes) wGuia += (wGuia.empty() ? "" : " OR ") + s;
  return "IIF(  " + wGuia + ", ret." + prColuna + ", " + prNovo + ") ";
}

std::string TDadosScriptRetencaoSer::NaturezaRendimento(const std::string& prColuna, const TTextoSQL& prCodigo,
                                                        const TTabelasRet& t) {
  const std::string d = "(select lan." + t.DataLancamento + " from " + t.Cabecalho +
                        " lan where lan.bdcodemp = ret.bdcodemp and lan.bdchave = ret.bdchave)";
  return "Coalesce((select first 1 n.BDCODNATREND from OKA_BASE_TNATREND n where n.BDCODNATREND = " +
         prCodigo.Texto() + " and (n.BDDATAINI is null or n.BDDATAINI <= " + d +
         ") and (n.BDDATAFIM is null or n.BDDATAFIM >= " + d + ")), RET." + prColuna + ")";
}

std::string TDadosScriptRetencaoSer::GetSqlValorRet(const std::string& prPrefixo, const std::string& prCampo,
                                                    bool prOrdem, const std::string& prTabela) {
  TTextoSQL w("(select sum(prod.");
  w.Identificador(prCampo) << ") from ";
  w.Identificador(prTabela) << " prod where prod.bdcodemp = ";
  w.Identificador(prPrefixo) << ".bdcodemp and prod.bdchave = ";
  w.Identificador(prPrefixo) << ".bdchave";
  if (prOrdem) {
    w << " and prod.bdordem = ";
    w.Identificador(prPrefixo) << ".bdordem";
  }
  w << ") ";
  w.Identificador(prCampo);
  return w.Texto();
}

void TDadosScriptRetencaoSer::AdicionaScript() {
  if (FListaSqlTroca && FSLSql && FSLSql->Count() > 0) FListaSqlTroca->Add(FSLSql->GetSQL());
  if (FSLSql) FSLSql->Clear();
}

bool TDadosScriptRetencaoSer::ConfirmaParcelasPagas(const TTabelasRet& t, const std::string& wWhere) {
  auto* wDono = dynamic_cast<TOKA_BASE_TPLANOACOESTROCAMGR*>(Owner());
  if (wDono && wDono->GetTrocaAbortada() != trocaNenhum) return true;
  // Does the company deduct one of the changed taxes from its installments?
  const std::vector<std::pair<const TTextoSQL*, const char*>> wFlags{
      {&FVALORPISRET, "BDRETPARPIS"},   {&FVALORCOFRET, "BDRETPARCOFINS"}, {&FVALORCSLLRET, "BDRETPARCSLL"},
      {&FVALORIRRFRET, "BDRETPARIRRF"}, {&FVALORINSSRET, "BDRETPARINSS"},  {&FVALORISSRET, "BDRETPARISSQN"}};
  std::string wCond;
  for (const auto& [v, f] : wFlags)
    if (Definido(*v)) wCond += std::string(wCond.empty() ? "" : " or ") + "v." + f + " = 'TRUE'";
  if (wCond.empty() || !FDAOSqlLancamentos) return true;
  TConexaoBanco& c = FDAOSqlLancamentos->Conexao();
  TTextoSQL e;
  e << CodEmp();
  if (c.ConsultaSQL("select first 1 v.BDCODEMP from VW_OKA_BASE_TEMPPARGER v where v.BDCODEMP = " + e.Texto() +
                    " and (" + wCond + ")")
          .empty())
    return true;
  if (c.ConsultaSQL("select first 1 ret.bdCODEMP from " + t.Pagamentos + " ret " + wWhere).empty()) return true;

  const std::string wPergunta = std::string(cPerguntaParcelasPagas) + "\r" + cPerguntaContinuar;
  const bool wDesassistido =
      TAmbiente::GetDesassistido() || dynamic_cast<TRespondedorDesassistido*>(&GetRespondedorDialogo());
  bool wAceito = false;
  if (!wDesassistido &&
      MessageDlgKVT(wPergunta, mtWarning, TMsgDlgButtons{mbYes, mbNo}, 0, {"&Sim", "&Não"}) == mrYes)
    wAceito = TUsuarioMGR::ShowSegurancaProcesso(this);
  if (wDono) {
    wDono->SetTrocaAbortada(wAceito ? trocaNaoAbortar : trocaAbortar);
    wDono->SetMensagemTrocaAbortada(std::string(cPerguntaParcelasPagas) + "\r" + cPerguntaContinuar +
                                    (wAceito ? "   Sim" : "   Não"));
  }
  if (!wAceito) return false;
  FSLSql->Clear();
  FSLSql->Add(" delete from " + t.Pagamentos + " ret " + wWhere);
  AdicionaScript();
  return true;
}

void TDadosScriptRetencaoSer::SetScriptRetSerAcao(TTipoLancTroca prTipoLan, bool prProduto, bool prDeducao) {
  if (!FSLSql || !FListaSqlTroca || !FDAOSqlLancamentos) return;
  const TTabelasRet t = TabelasRet(prTipoLan);
  const std::string wAlvo = prDeducao ? t.Deducoes : t.Retencoes;
  FTableName = wAlvo;

  // Nothing to do for this call?
  if (prDeducao) {
    if (!Definido(FVALORINSSRET) && !Definido(FVALORBASEINSSRET) && !Definido(FCODRECINSS) &&
        FINDICADORAOBRA.empty() && FCNO.empty() && FTIPOSERV.empty() && !Definido(FVLRREDINSS))
      return;
  } else if (prTipoLan == tltEntradas || prTipoLan == tltSaidas || prTipoLan == tltServicos) {
    bool wAlgum = IndicadorDefinido(FCODIND_NAT_RET);
    for (const TTextoSQL* v : {&FVALORPISRET, &FVALORCOFRET, &FCODNATRENDPIS, &FCODNATRENDCOFINS, &FCODNATRENDCSLL,
                               &FCODNATRENDIRRF, &FCODRECPIS, &FCODRECCOFINS, &FCODRECCSLL, &FCODRECIRRF,
                               &FVALORCSLLRET, &FVALORIRRFRET, &FVALORISSRET, &FTIPONATREC})
      wAlgum |= Definido(*v);
    if (!wAlgum) return;
  }

  // The row's filter first: every statement of this call, the payment test and deletion included,
  // selects by the current row (with the previous row's filter they would reach other entries).
  FFiltro->LimparFiltros();
  if (FDAOAcoesExistentes) {
    std::vector<int> wModelos;
    if (FDAOAcoesExistentes->GetMODELO() > 0) wModelos.push_back(FDAOAcoesExistentes->GetMODELO());
    TFiltro::PreencheFiltroLan(*FFiltro, prTipoLan, *FDAOAcoesExistentes, wModelos, t.Cabecalho);
    TFiltro::PreencheFiltroItens(*FFiltro, prTipoLan, *FDAOAcoesExistentes);
    if (prProduto)
      TFiltro::PreencheFiltroPro(*FFiltro, prTipoLan, *FDAOAcoesExistentes, TTextoSQL(), FDAOSqlLancamentos);
  }
  const std::string W = GetWhereRetencao("ret", t, prProduto);

  // Payments of paid installments: asked once.
  if (!ConfirmaParcelasPagas(t, W)) return;

  // The rows the matched entries lack.
  if (!prDeducao || Definido(FVALORINSSRET) || Definido(FVALORBASEINSSRET) || Definido(FCODRECINSS) ||
      Definido(FVLRREDINSS)) {
    FSLSql->Clear();
    FSLSql->Add("INSERT INTO " + wAlvo + " (bdcodemp,bdchave) ");
    FSLSql->Add("SELECT distinct lan2.bdcodemp, lan2.BDCHAVE ");
    FSLSql->Add("FROM " + t.Cabecalho + " LAN2 ");
    FSLSql->Add(GetWhereRetencao("lan2", t, prProduto));
    FSLSql->Add(" and not exists (select bdchave from " + wAlvo +
                " aux where aux.bdcodemp = lan2.bdcodemp and aux.bdchave = lan2.bdchave)");
    AdicionaScript();
  }

  // Zeroing, ahead of every sum: two rows summing into one entry both start from 0.
  {
    std::vector<std::string> z;
    if (prDeducao) {
      // An entry whose payroll guide was generated keeps its retained INSS, as the sum does.
      if (Definido(FVALORINSSRET)) z.push_back(" bdretinss = " + GetScriptGPSGerada("bdretinss", "0", t));
    } else {
      const std::vector<std::pair<const TTextoSQL*, const char*>> c{{&FVALORPISRET, "bdvlrpis"},
                                                                    {&FVALORCOFRET, "bdvlrcofins"},
                                                                    {&FVALORCSLLRET, "bdvlrcsocial"},
                                                                    {&FVALORIRRFRET, "bdvlrir"},
                                                                    {&FVALORISSRET, "BDISSRET"}};
      for (const auto& [v, col] : c)
        if (Definido(*v)) z.push_back(std::string(" ") + col + " = 0 ");
    }
    if (!z.empty()) {
      std::string s = "update " + wAlvo + " ret set ";
      for (size_t i = 0; i < z.size(); ++i) s += (i ? "," : "") + z[i];
      s += W;
      // A position fixed on another list (an earlier run of the same manager) does not hold here.
      if (FListaPrimeiroIndex != FListaSqlTroca || FPrimeiroIndex > FListaSqlTroca->Count()) FPrimeiroIndex = 0;
      FListaPrimeiroIndex = FListaSqlTroca;
      if (FPrimeiroIndex == 0) FPrimeiroIndex = FListaSqlTroca->Count();
      FListaSqlTroca->Insert(FPrimeiroIndex, s);
    }
  }

  // Values, codes and natures.
  {
    std::vector<std::string> a;
    auto Soma = [&](const char* col, const TTextoSQL& v) {
      if (Definido(v)) a.push_back(std::string(col) + " = " + MontaSQLRet(col, v, t, prProduto));
    };
    auto Codigo = [&](const char* col, const TTextoSQL& v) {
      if (Definido(v)) a.push_back(std::string(col) + " = " + v.Texto());
    };
    auto Natureza = [&](const char* col, const TTextoSQL& v) {
      if (Definido(v)) a.push_back(std::string(col) + " = " + NaturezaRendimento(col, v, t));
    };
    if (prDeducao) {
      if (Definido(FVALORINSSRET))
        a.push_back("bdretinss = " +
                    GetScriptGPSGerada("bdretinss", MontaSQLRet("bdretinss", FVALORINSSRET, t, prProduto), t));
      Codigo("BDVLRREDINSS", FVLRREDINSS);
      if (Definido(FVALORBASEINSSRET))
        a.push_back("BDVLRBASEINSS = " +
                    GetScriptGPSGerada("BDVLRBASEINSS",
                                       MontaSQLRet("BDVLRBASEINSS", FVALORBASEINSSRET, t, prProduto), t));
      Codigo("bdcodrecINSS", FCODRECINSS);
    } else {
      const bool wSer = prTipoLan == tltServicos;
      Soma("bdvlrpis", FVALORPISRET);
      Codigo("bdcodrecpis", FCODRECPIS);
      Natureza("BDNATRENDPIS", FCODNATRENDPIS);
      Soma("bdvlrcofins", FVALORCOFRET);
      Codigo("bdcodreccofins", FCODRECCOFINS);
      Natureza("BDNATRENDCOFINS", FCODNATRENDCOFINS);
      Soma("bdvlrcsocial", FVALORCSLLRET);
      Codigo("bdcodreccsocial", FCODRECCSLL);
      Natureza("BDNATRENDCSLL", FCODNATRENDCSLL);
      Soma("bdvlrir", FVALORIRRFRET);
      if (!wSer) Natureza("BDNATRENDIRRF", FCODNATRENDIRRF);
      Soma("BDISSRET", FVALORISSRET);
      Codigo("bdcodreciss", FCODRECISS);
      if (!wSer) Codigo("BDCODRECIR", FCODRECIRRF);
      if (prTipoLan != tltEntradas) {
        Codigo("bdTIPONATREC", FTIPONATREC);
        if (IndicadorDefinido(FCODIND_NAT_RET)) a.push_back("bdCODIND_NAT_RET = " + FCODIND_NAT_RET.Texto());
      }
    }
    if (!a.empty()) {
      FSLSql->Clear();
      std::string s = "update " + wAlvo + " ret set ";
      for (size_t i = 0; i < a.size(); ++i) s += (i ? " , " : "") + a[i];
      FSLSql->Add(s);
      FSLSql->Add(W);
      AdicionaScript();
    }
  }

  // Social-security details of the deduction.
  if (prDeducao) {
    std::vector<std::string> d;
    if (!FINDICADORAOBRA.empty() && Trim(FINDICADORAOBRA) != "3")
      d.push_back(" BDINDICADOROBRA = " + InteiroPlano(FINDICADORAOBRA, "Indicador de obra", FChaveTroca));
    if (!FCNO.empty()) {
      TTextoSQL c;
      c.Literal(FCNO);
      d.push_back(" BDCNO = " + c.Texto());
    }
    if (!FTIPOSERV.empty())
      d.push_back(" BDORDEMTAB6_TPSER = " + InteiroPlano(FTIPOSERV, "Tipo de serviço", FChaveTroca));
    if (!d.empty()) {
      std::string s = "update " + wAlvo + " ret set ";
      for (size_t i = 0; i < d.size(); ++i) s += (i ? " , " : "") + d[i];
      FSLSql->Clear();
      FSLSql->Add(s);
      FSLSql->Add(W + " and bdRETINSS > 0 ");
      AdicionaScript();
    }
  }

  // The installments' withheld shares and net value.
  if (!prDeducao && (Definido(FVALORPISRET) || Definido(FVALORCOFRET) || Definido(FVALORCSLLRET) ||
                     Definido(FVALORIRRFRET) || Definido(FVALORINSSRET) || Definido(FVALORISSRET))) {
    const std::vector<TParcelaImposto> wImpostos{
        {&FVALORPISRET, "BDVALORRETPIS", "BDVLRPIS", "BDRETPARPIS", false, false},
        {&FVALORCOFRET, "BDVALORRETCOFINS", "BDVLRCOFINS", "BDRETPARCOFINS", false, false},
        {&FVALORCSLLRET, "BDVALORRETCSLL", "BDVLRCSOCIAL", "BDRETPARCSLL", false, false},
        {&FVALORIRRFRET, "BDVALORRETIRRF", "BDVLRIR", "BDRETPARIRRF", false, true},
        {&FVALORINSSRET, "BDVALORRETINSS", "BDRETINSS", "BDRETPARINSS", true, false},
        {&FVALORISSRET, "BDVALORRETISSQN", "BDISSRET", "BDRETPARISSQN", false, false}};
    const std::string wPW = GetWhereRetencao("p", t, prProduto);
    TTextoSQL e;
    e << CodEmp();
    const std::string wQtd = "(select count(*) from " + t.Parcelas +
                             " p3 where p3.bdcodemp = p.bdcodemp and p3.bdchave = p.bdchave)";
    std::vector<std::string> a;
    for (const TParcelaImposto& i : wImpostos) {
      if (!Definido(*i.Valor)) continue;
      const std::string wRetido = "(select first 1 r." + std::string(i.ColunaRetida) + " from " +
                                  (i.Deducao ? t.Deducoes : t.Retencoes) +
                                  " r where r.bdcodemp = p.bdcodemp and r.bdchave = p.bdchave)";
      const std::string wParte = "cast(" + wRetido + " / " + wQtd + " as numeric(15,2))";
      // The shares add up to the withheld value: the last installment takes what the others left.
      const std::string wCota =
          "IIF((select v." + std::string(i.Flag) + " from VW_OKA_BASE_TEMPPARGER v where v.BDCODEMP = " + e.Texto() +
          ") = 'TRUE', COALESCE(IIF(p.BDORDEMPAR = (select max(p2.BDORDEMPAR) from " + t.Parcelas +
          " p2 where p2.bdcodemp = p.bdcodemp and p2.bdchave = p.bdchave), cast(" + wRetido + " - (" + wQtd +
          " - 1) * " + wParte + " as numeric(15,2)), " + wParte + "), 0), 0)";
      if (i.Irrf && prTipoLan == tltServicos) {
        if (!Definido(FCODRECIRRF)) continue;
        a.push_back("p." + std::string(i.ColunaParcela) +
                    " = IIF(COALESCE((SELECT bdCONFCONTABILIZA FROM TCODREC WHERE bdCODREC = " + FCODRECIRRF.Texto() +
                    "),'FALSE')='FALSE', " + wCota + ", 0)");
      } else {
        a.push_back("p." + std::string(i.ColunaParcela) + " = " + wCota);
      }
    }
    if (!a.empty()) {
      FSLSql->Clear();
      FSLSql->Add("update " + t.Parcelas + " p ");
      std::string s = "set ";
      for (size_t i = 0; i < a.size(); ++i) s += (i ? ", " : "") + a[i];
      FSLSql->Add(s);
      FSLSql->Add(wPW);
      AdicionaScript();
    }
    FSLSql->Clear();
    FSLSql->Add("update " + t.Parcelas + " p ");
    FSLSql->Add("set ");
    FSLSql->Add(
        "p.BDVALORPAR = (cast(COALESCE(p.BDVALORBRUTO,0)-(COALESCE(p.BDVALORRETPIS,0)+COALESCE(p.BDVALORRETCOFINS,0)+"
        "COALESCE(p.BDVALORRETCSLL,0)+COALESCE(p.BDVALORRETIRRF,0)+COALESCE(p.BDVALORRETISSQN,0)+"
        "COALESCE(p.BDVALORRETINSS,0)) as numeric(15,2))) ");
    FSLSql->Add(wPW);
    AdicionaScript();
  }

  // Deduction rows left empty, of the selected entries only.
  if (prDeducao) {
    TTextoSQL e;
    e << CodEmp();
    std::string s = "DELETE FROM " + t.Deducoes + " d WHERE d.bdCODEMP = " + e.Texto() +
                    GetWhereChaveBetween("d", "BDCHAVE") +
                    " and exists (select 1 from TMP_OKA_EMP_TPLANOTROCATEMP tmp where tmp.BDCODEMP = d.BDCODEMP and "
                    "tmp.BDCHAVE = d.BDCHAVE)";
    for (const char* c :
         {"bdVLRMATERIAIS",     "bdVLRSUBEMPREITEIRAS", "bdRETINSS",          "bdCODRECINSS",       "bdORDEMTAB6_TPSER",
          "bdORDENATVPREV",     "bdINDICADOROBRA",      "bdCNO",              "bdINCIDCPRB",        "bdVLRREC15",
          "bdVLRREC20",         "bdVLRREC25",           "bdVLRRETDESTSUB",    "bdVLRNRETPRINC",     "bdVLRNRETADIC",
          "bdCODPROCESSOPRINC", "bdCODPROCESSOADIC",    "bdCODITEMPROCPRINC", "bdCODITEMPROCADIC",  "bdALIQ15",
          "bdALIQ20",           "bdALIQ25",             "bdVLRAPOS15",        "bdVLRAPOS20",        "bdVLRAPOS25",
          "bdVLRBASEINSS",      "bdVLRREDINSS"})
      s += std::string(" and d.") + c + " is null";
    FSLSql->Clear();
    FSLSql->Add(s);
    AdicionaScript();
  }
}

}  // namespace escrita
