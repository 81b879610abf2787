#include "entries/headers/NaturezaOperacao.h"

#include <memory>

#include "core/uTabelaCodigoPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace natop {

// Condition on the first digit of the code for a movement kind ("" for no condition).
std::string DigitosMovimento(TTipoMovimento prMov) {
  switch (prMov) {
    case tmEntradas:
    case tmServicoRecebidos: return "123";
    case tmEntradasInternacionais:
    case tmServicoRecebidosInternacionais: return "3";
    case tmEntradasEstaduais:
    case tmServicoRecebidosEstaduais: return "1";
    case tmEntradasInterestaduais:
    case tmServicoRecebidosInterestaduais: return "2";
    case tmSaidas:
    case tmServicoEmitidos: return "567";
    case tmSaidasInternacionais:
    case tmServicoEmitidosInternacionais: return "7";
    case tmSaidasEstaduais:
    case tmServicoEmitidosEstaduais: return "5";
    case tmSaidasInterestaduais:
    case tmServicoEmitidosInterestaduais: return "6";
    default: return "";
  }
}

// DAPI return natures: the LIKE patterns of the movement kind (services take no restriction).
std::string DigitosDAPI(TTipoMovimento prMov) {
  switch (prMov) {
    case tmEntradas: return "123";
    case tmEntradasInternacionais: return "3";
    case tmEntradasEstaduais: return "1";
    case tmEntradasInterestaduais: return "2";
    case tmSaidas: return "567";
    case tmSaidasInternacionais: return "7";
    case tmSaidasEstaduais: return "5";
    case tmSaidasInterestaduais: return "6";
    default: return "";
  }
}

}  // namespace natop

std::string TNaturezaOperacao::GetMascaraNatureza(int prCodNat, bool prComSufixo) {
  std::string w = IntToStr(prCodNat);
  if (prComSufixo) {
    w = PadRight(w, 7, '0');
    return w.substr(0, 1) + "." + w.substr(1, 3) + "-" + w.substr(4, 3);
  }
  w = PadRight(w, 4, '0');
  return w.substr(0, 1) + "." + w.substr(1, 3);
}

TNaturezaOperacaoMGR* TNaturezaOperacaoMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = TDAOFactory::CriaDAO<TNaturezaOperacaoMGR>(prOwner, prCad ? "dmYKCadastro" : "dmYKConsulta",
                                                       "tbNaturezaOperacao", "OKA_BASE_TNATOP", 0,
                                                       prIntegracao ? tpIntegracao : tpTable, "");
  w->SetDescricaoTreeViewImportacao("Natureza de operação");
  w->SetCriarNodoTreeView(true);
  return w;
}

bool TNaturezaOperacaoMGR::Inicializa() {
  TNaturezaOperacao::Inicializa();
  FDAONaturezaOperacaoExistentes = nullptr;
  return true;
}

void TNaturezaOperacaoMGR::SelectNaturezaOperacao(int prCODNAT) {
  CommandText("select * from OKA_BASE_TNATOP where bdCODNAT = " + std::to_string(prCODNAT));
}

std::string TNaturezaOperacaoMGR::GetClassificaocaNatureza(int prcodNat) {
  // A manager that holds the nature already (the whole table, as the importers load it) answers
  // without a statement and keeps its rows for the callers after it.
  if (!IsEmpty()) {
    if (SearchKey("BDCODNAT", {Variant(prcodNat)})) return GetCLASSIFICACAO();
    const Variant v = Conexao().ValorSQL("select BDCLASSIFICACAO from OKA_BASE_TNATOP where BDCODNAT = " + std::to_string(prcodNat));
    return v.IsNull() ? std::string() : v.AsString();
  }
  SelectNaturezaOperacao(prcodNat);
  return IsEmpty() ? std::string() : GetCLASSIFICACAO();
}

bool TNaturezaOperacaoMGR::ContabilizaCFOP(TComponent* prSender, TNaturezaOperacaoMGR* prNatOpDAO, int prCODNAT) {
  TNaturezaOperacaoMGR* w = prNatOpDAO;
  if (!w) {
    w = CreateMGR(prSender, true);
    w->CommandText("Select * from OKA_BASE_TNATOP");
  }
  if (!w->SearchKey("BDCODNAT", {Variant(prCODNAT)})) return false;
  return w->FieldByName("BDCONTABILIZA").AsBoolean();
}

void TNaturezaOperacaoMGR::getConsultaNaturezaOperacao(TTipoMovimento prMov) {
  std::string wCondicao;
  const std::string wDigitos = natop::DigitosMovimento(prMov);
  for (char c : wDigitos)
    wCondicao += std::string(wCondicao.empty() ? " where (" : " or ") + "substring(cfop.bdcodnat from 1 for 1) = '" + c + "'";
  if (!wCondicao.empty()) wCondicao += ")";
  CommandText(
      "select cfop.BDCODNAT, cfop.BDTIPONAT, cfop.BDCLASSIFICACAO, cfop.BDNOMENAT, cfop.BDALIQICMNAT, "
      "cfop.BDNAOCONTRIBNAT, cfop.BDSUBSTRIBNAT, cfop.BDUTILIZAREDBCICMSNAT, cfop.BDREDBCICMSNAT, "
      "cfop.BDLANDIFALIQNAT, cfop.BDLEVARLIVROSAINAT, cfop.BDUTILZAREDVLRICMSNAT, cfop.BDREDVLRICMSNAT, "
      "cfop.BDNAOPERMITELANCFOPNAT, cfop.BDLANDESCONTONAT, cfop.BDLANEMISENTASOUTRASNAT, cfop.BDDEVOLUCAO, "
      "cfop.BDNAOLEVARSN, coalesce(dapi.bddescopdapi, 'Nenhum') as BDCODOPDAPI, cfop.BDNAOSOMARSTISEOUT, "
      "cfop.BDABRIRAUTMVA, cfop.BDNATTRANS, cfop.bdcodativq48, dime.BDDESCRICAO, cfop.BDLIBERACONTABILIZA, "
      "cfop.BDCONTABILIZA, cfop.BDNAOEXPEFDCONT, cfop.BDANTICMS, cfop.BDDEVOL, cfop.BDDIPAMSP, cfop.BDCODTIPOSER, "
      "cfop.BDSOMAIPIPROD, cfop.BDSOMASTPROD "
      "from OKA_BASE_TNATOP cfop "
      "left outer join oka_base_ttabopdapi dapi on (dapi.bdcodopdapi = cfop.bdcodopdapi) "
      "left outer join OKA_BASE_TTABATIVQ48 dime on (dime.BDCODATIVQ48 = cfop.BDCODATIVQ48)" +
      wCondicao + " order by BDCODNAT, BDCLASSIFICACAO");
}

void TNaturezaOperacaoMGR::Select_LoadDaoSelect(const TTextoSQL& prCFOPs) {
  std::string w = " select * from oka_base_tnatop ";
  if (!prCFOPs.Vazio()) w += " where " + prCFOPs.Texto();
  CommandText(w + " order By bdcodnat");
}

void TNaturezaOperacaoMGR::SetDAONaturezaOperacaoExistente(const TTextoSQL& prWhere) {
  AdicionarListaDAOConsulta();
  if (!FDAONaturezaOperacaoExistentes) FDAONaturezaOperacaoExistentes = FilhoConsulta(this, CreateMGR(this, false));
  std::string wSelecao = "select * from OKA_BASE_TNATOP";
  if (!prWhere.Vazio()) wSelecao += " where " + prWhere.Texto();
  wSelecao += " order by BDCODNAT";
  FDAONaturezaOperacaoExistentes->CommandText(
      "select nat.*, Q.BDCODEXP as BDCODEXPQ48 from (" + wSelecao +
      ") nat LEFT OUTER JOIN OKA_BASE_TTABATIVQ48 Q ON (Q.BDCODATIVQ48 = NAT.BDCODATIVQ48)");
}

TNaturezaOperacaoMGR* TNaturezaOperacaoMGR::GetDAONaturezaOperacao(TComponent* prOwner,
                                                                   TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                                   const TTextoSQL& prWhere) {
  return GetDAOListaConsulta<TNaturezaOperacaoMGR>(
      prObjListaDaoConsulta, [&] { return CreateMGR(prOwner, false); },
      [&](TNaturezaOperacaoMGR* prNovo) {
        prNovo->SetObjListaDaoConsulta(prObjListaDaoConsulta);
        prNovo->SetDAONaturezaOperacaoExistente(prWhere);
      });
}

void TNaturezaOperacaoMGR::getNaturezasDevolucaoDAPI(TComponent* prOwner, TStringList* prStringList,
                                                     TTipoMovimento prTipo) {
  if (!prStringList) return;
  prStringList->Clear();
  std::string wSQL = "select nat.bdcodnat from OKA_BASE_TNATOP nat where nat.bdcodopdapi = 4 ";
  std::string wPadroes;
  for (char c : natop::DigitosDAPI(prTipo))
    wPadroes += std::string(wPadroes.empty() ? "" : " or ") + "nat.bdcodnat like '" + c + "%'";
  if (!wPadroes.empty()) wSQL += " and (" + wPadroes + ")";
  std::unique_ptr<TNaturezaOperacaoMGR> w(CreateMGR(prOwner, false));
  w->CommandText(wSQL + " order by nat.bdcodnat");
  for (w->First(); !w->Eof(); w->Next()) prStringList->Add(Copy(w->FieldByName("BDCODNAT").AsString(), 1, 4));
}

bool TNaturezaOperacaoMGR::PodeExcluir(bool prMsg) {
  if (GetTIPONAT() != 0) return true;
  TSQLMGR* wSQL = getSQLMgr_do_Pool();
  bool wTemAnalitica = false;
  try {
    wSQL->CommandText(
        "select first 1 n.BDCODNAT from OKA_BASE_TNATOP n where n.BDTIPONAT = 1 and n.BDCLASSIFICACAO starting with " +
        QuotedStr(GetCLASSIFICACAO() + "."));
    wTemAnalitica = !wSQL->Eof();
  } catch (...) {
    devolveSQLMgr_Pool(wSQL);
    throw;
  }
  devolveSQLMgr_Pool(wSQL);
  if (wTemAnalitica && prMsg)
    DlgWarOk("Não é possível excluir uma natureza título que possui naturezas analíticas cadastradas!");
  return !wTemAnalitica;
}

std::string TNaturezaOperacaoMGR::GetSqlComboBoxLoockupVazio() {
  return " select sn.bdcodtipoimposto from OKA_BASE_TSNTIPOIMPOSTO sn  where sn.bdcodtipoimposto is null ";
}

}  // namespace escrita
