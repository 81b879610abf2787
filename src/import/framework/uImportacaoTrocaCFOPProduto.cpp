#include "import/framework/uImportacaoTrocaCFOPProduto.h"

#include <functional>
#include <set>
#include <vector>

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/DadosDAO.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace escrita {

namespace uImportacaoTrocaCFOPProduto_ {

int ValorInteiro(TDAOFactory* d, const char* c) { return d->FindField(c) ? TDAOFactory::CampoInteiro(d, c) : 0; }

// The objects under prDAO, at any depth.
void Descendentes(TDAOFactory* prDAO, std::set<TDAOFactory*>& prLista) {
  for (TDAOFactory* f : std::vector<TDAOFactory*>(prDAO->GetAggregates()))
    if (prLista.insert(f).second) Descendentes(f, prLista);
}

// A value of the current row as SQL text, typed.
void ValorSQLTroca(TTextoSQL& w, TField& f) {
  const Variant v = f.AsVariant();
  switch (v.VarType()) {
    case TVarType::Null: w << "NULL"; break;
    case TVarType::Integer: w << v.AsInt64(); break;
    case TVarType::Boolean: w << (v.AsBoolean() ? 1 : 0); break;
    case TVarType::Float: w << Currency(v.AsFloat()); break;
    case TVarType::Currency: w << v.AsCurrency(); break;
    case TVarType::DateTime: w.Data(v.AsDateTime()); break;
    default: w.Literal(v.AsString()); break;
  }
}

// "UPDATE OR INSERT INTO <table> (<columns>) VALUES (<values>) MATCHING (<keys>)" of the current row,
// with the columns of the table that the row has.
std::string GravaLinhaTroca(TDAOFactory* d, TTextoSQL::TTrecho prMatching) {
  const std::string wTabela = d->GetTableName();
  auto wMeta = MetaTabela(d->Conexao(), wTabela);
  TTextoSQL wCampos, wValores;
  bool wPrimeiro = true;
  if (wMeta)
    for (const auto& c : wMeta->Colunas) {
      TField* f = d->FindField(c.Nome);
      if (!f) continue;
      if (!wPrimeiro) {
        wCampos << ", ";
        wValores << ", ";
      }
      wPrimeiro = false;
      wCampos.Identificador(c.Nome);
      ValorSQLTroca(wValores, *f);
    }
  TTextoSQL w("UPDATE OR INSERT INTO ");
  w.Identificador(wTabela) << " (" << wCampos << ") VALUES (" << wValores << ") MATCHING " << prMatching;
  return w.Texto();
}

}  // namespace uImportacaoTrocaCFOPProduto_

using namespace uImportacaoTrocaCFOPProduto_;

TImportacaoTrocaCFOPProduto::TImportacaoTrocaCFOPProduto(TComponent* prOwner) : TComponent(prOwner) {}

TImportacaoTrocaCFOPProduto::~TImportacaoTrocaCFOPProduto() = default;

void TImportacaoTrocaCFOPProduto::Execute() {
  if (!FDaoLancProdCFOPTrocada || !FDaoLancProdCFOPTrocada->Active() || FDaoLancProdCFOPTrocada->IsEmpty()) {
    // Going on would delete the entry's item lines and write none again.
    MessageDlgKVT("Faltou setar o Dao de lançamento de produto de CFOP trocada!", mtWarning, {mbOK}, 0);
    return;
  }
  if (!FDaoLancamento || FDaoLancamento->IsEmpty())
    throw Exception("Regravação da troca de CFOP sem o lançamento: nada foi alterado.");
  FDaoItemLancamento = dynamic_cast<TLancamentoItemPadraoMGR*>(FDaoLancamento->GetDaoAgregado("TLancamentoItemPadraoMGR"));
  FDaoLancamentoProduto = FDaoItemLancamento ? dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(
                                                   FDaoItemLancamento->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOMGR"))
                                             : nullptr;
  if (!FDaoLancamentoProduto)
    throw Exception("Regravação da troca de CFOP sem os itens e os produtos do lançamento: nada foi alterado.");
  SetObjetosImportacacao();
  AtualizaDAO();
}

void TImportacaoTrocaCFOPProduto::SetObjetosImportacacao() {
  if (FImportacaoMovPro) return;
  if (FTipoLanc == tlEntrada) {
    FImportacaoItemLancamento = new TImportacaoItemLancamentoEntrada(this);
    FImportacaoMovPro = new TImportacaoMovProEnt(this);
  } else {
    FImportacaoItemLancamento = new TImportacaoItemLancamentoSaida(this);
    FImportacaoMovPro = new TImportacaoMovProSai(this);
  }
  FImportacaoItemLancamento->SetDAOItem(FDaoItemLancamento);
  FImportacaoItemLancamento->SetDAOLancPadrao(FDaoLancamento);
  FImportacaoItemLancamento->SetImportaDapi(false);
  FImportacaoMovPro->SetDAOMovProd(FDaoLancamentoProduto);
  FImportacaoMovPro->SetDaoLancProdCFOPTrocada(FDaoLancProdCFOPTrocada);
  FImportacaoMovPro->SetDaoProdOriginalTrocada(FDaoProdOriginalTrocada);
  FImportacaoMovPro->SetImportacaoItemPadrao(FImportacaoItemLancamento);
}

void TImportacaoTrocaCFOPProduto::AtualizaDAO() {
  ExcluirRegistros();
  TDAOFactory* T = FDaoLancProdCFOPTrocada;
  for (T->First(); !T->Eof(); T->Next()) {
    FDaoLancamento->SetExisteLancamento(false);
    FImportacaoMovPro->InicializaVariaveis();
    FImportacaoMovPro->SetProcessoTrocaCFOP(true);
    FImportacaoMovPro->SetRegistro(false, true, false);
    AtualizaTotalizadorCFOP();
  }
  // The lines' details moved to their new orders take them for good.
  TImportacaoMovProPadrao::ConcluiChavesAgregado(FDaoLancamentoProduto);
  FImportacaoItemLancamento->SetVarAliquotaICMS();
  if (FDaoLancamento->GetHugeFileForTpIntegracao()) AtualizarDadosPorScript();
}

void TImportacaoTrocaCFOPProduto::ExcluirRegistros() {
  TLancamentoPadraoMGR* H = FDaoLancamento;
  if (H->FindField("BDSETADOVALORNOTA")) {
    H->Edit();
    H->FieldByName("BDSETADOVALORNOTA").SetAsInteger(1);
    H->Post();
  }
  // The link indicators of the product lines, for the session tables.
  FListaProdutosAltCODPROD.clear();
  TLancamentoItemPadraoMGR* I = FDaoItemLancamento;
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDaoLancamentoProduto;
  for (I->First(); !I->Eof(); I->Next())
    for (P->First(); !P->Eof(); P->Next()) {
      auto o = std::make_unique<TObjALTCODPROD>();
      o->BDALTCODPROD = ValorInteiro(P, "BDALTCODPROD");
      FListaProdutosAltCODPROD[TDAOFactory::CampoTexto(P, "BDCODPROD") + "|" + TDAOFactory::CampoTexto(P, "BDCODPRODARQ")] =
          std::move(o);
    }
  // The product lines' own details stay; everything else under the entry's items goes, children first.
  std::set<TDAOFactory*> wMantidos;
  Descendentes(P, wMantidos);
  std::function<void(TDAOFactory*)> wExcluiFilhos = [&](TDAOFactory* D) {
    for (TDAOFactory* C : std::vector<TDAOFactory*>(D->GetAggregates())) {
      if (wMantidos.count(C) || !C->Active()) continue;
      const bool wDifAliq = C->ClassName() == "TOKA_EMP_TMOVENTDIFALIQMGR" || C->ClassName() == "TOKA_EMP_TMOVENTDIFPRMGR";
      while (!C->IsEmpty()) {
        C->First();
        wExcluiFilhos(C);
        if (wDifAliq) DeleteAjustesAutC195C197(C);
        C->Delete();
      }
    }
  };
  const int wEmp = TDAOFactory::CampoInteiro(H, "BDCODEMP"), wChave = TDAOFactory::CampoInteiro(H, "BDCHAVE");
  for (I->First(); !I->Eof();) {
    if (TDAOFactory::CampoInteiro(I, "BDCODEMP") != wEmp || TDAOFactory::CampoInteiro(I, "BDCHAVE") != wChave) {
      I->Next();
      continue;
    }
    wExcluiFilhos(I);
    I->Delete();
    I->First();
  }
}

void TImportacaoTrocaCFOPProduto::DeleteAjustesAutC195C197(TDAOFactory* prDifAliq) {
  TOKA_EMP_TC195PADRAOMGR* C195 = nullptr;
  if (auto* d = dynamic_cast<TOKA_EMP_TMOVPADRAODIFALIQMGR*>(prDifAliq)) C195 = d->GetDAOC195();
  if (auto* d = dynamic_cast<TOKA_EMP_TMOVPADRAODIFPRMGR*>(prDifAliq)) C195 = d->GetDAOC195();
  const int wEmp = TDAOFactory::CampoInteiro(prDifAliq, "BDCODEMP"), wChave = TDAOFactory::CampoInteiro(prDifAliq, "BDCHAVE");
  if (!C195 || !C195->Active() || C195->IsEmpty() || wEmp <= 0 || wChave <= 0) return;
  // Only the automatic rows (type 142) of the entry; its other adjustments stay.
  if (TDAOFactory* C197 = C195->GetDAOOutrasObrigacoesTributaveis(); C197 && C197->Active()) {
    const bool wSuspensa = C197->GetLigacaoMestreSuspensa();
    C197->SetLigacaoMestreSuspensa(true);
    for (C197->First(); !C197->Eof();)
      if (TDAOFactory::CampoInteiro(C197, "BDCODEMP") == wEmp && TDAOFactory::CampoInteiro(C197, "BDCHAVE") == wChave &&
          ValorInteiro(C197, "BDCODTIPO") == 142)
        C197->Delete();
      else
        C197->Next();
    C197->SetLigacaoMestreSuspensa(wSuspensa);
  }
  for (TDAOFactory* L : {C195->GetTOL_OKA_EMP_TC195(), C195->GetTOL_OKA_EMP_TC195PR()})
    if (L && L->Active() && !L->IsEmpty() && L->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)}))
      L->Delete();
  if (C195->SearchKey("BDCODEMP;BDCHAVE;BDCODTIPO", {Variant(wEmp), Variant(wChave), Variant(142)})) C195->Delete();
}

void TImportacaoTrocaCFOPProduto::AtualizaTotalizadorCFOP() {
  TDAOFactory* T = FDaoLancProdCFOPTrocada;
  const int wNova = ValorInteiro(T, "BDCODNATNOVA");
  TStringList* L = FDaoLancamento->GetTotalizadorCFOP();
  if (wNova <= 0 || !L) return;
  const std::string wBase = std::to_string(ValorInteiro(T, "BDCODEMP")) + ";" + std::to_string(ValorInteiro(T, "BDCHAVE")) + ";";
  const Currency wValor = FImportacaoItemLancamento->GetVlrContabLay();
  auto wMove = [&](int prNat, bool prSoma) {
    const int i = L->IndexOf(wBase + std::to_string(prNat));
    if (i < 0) return;
    if (auto* o = dynamic_cast<TItemTotCFOP*>(L->Objects(i))) o->FTotal = prSoma ? o->FTotal + wValor : o->FTotal - wValor;
  };
  wMove(ValorInteiro(T, "BDCODNAT"), false);
  wMove(wNova, true);
}

void TImportacaoTrocaCFOPProduto::AtualizarDadosPorScript() {
  TLancamentoItemPadraoMGR* I = FDaoItemLancamento;
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDaoLancamentoProduto;
  for (I->First(); !I->Eof(); I->Next())
    for (P->First(); !P->Eof(); P->Next()) {
      auto it = FListaProdutosAltCODPROD.find(TDAOFactory::CampoTexto(P, "BDCODPROD") + "|" +
                                              TDAOFactory::CampoTexto(P, "BDCODPRODARQ"));
      if (it == FListaProdutosAltCODPROD.end() || !P->FindField("BDALTCODPROD")) continue;
      P->Edit();
      P->FieldByName("BDALTCODPROD").SetAsInteger(it->second->BDALTCODPROD);
      P->Post();
    }
  const int wEmp = TDAOFactory::CampoInteiro(FDaoLancamento, "BDCODEMP");
  const int wChave = TDAOFactory::CampoInteiro(FDaoLancamento, "BDCHAVE");
  std::vector<std::string> wScript;
  TTextoSQL d("DELETE FROM ");
  d.Identificador(I->GetTableName()) << " WHERE BDSESSAO = " << I->GetSessaoImp() << " AND BDCODEMP = " << wEmp
                                     << " AND BDCHAVE = " << wChave;
  wScript.push_back(d.Texto());
  // Every product line of the entry is written again: none of its old orders may stay.
  TTextoSQL p("DELETE FROM ");
  p.Identificador(P->GetTableName()) << " WHERE BDSESSAO = " << P->GetSessaoImp() << " AND BDCODEMP = " << wEmp
                                     << " AND BDCHAVE = " << wChave;
  wScript.push_back(p.Texto());
  for (I->First(); !I->Eof(); I->Next()) {
    wScript.push_back(GravaLinhaTroca(I, "(BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM)"));
    for (P->First(); !P->Eof(); P->Next())
      wScript.push_back(GravaLinhaTroca(P, "(BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO)"));
  }
  // One transaction: a failure is shown and leaves the session tables as they were.
  I->Executa_ScriptGravacao(wScript, "a troca de CFOP do lançamento " + std::to_string(wChave));
}

void TImportacaoTrocaCFOPProduto::DeleteRegistros(TDAOFactory* prDAO, bool prPrincipal) {
  if (!prDAO) return;
  for (TDAOFactory* C : std::vector<TDAOFactory*>(prDAO->GetAggregates())) DeleteRegistros(C, true);
  if (!prPrincipal || !prDAO->Active()) return;
  while (!prDAO->IsEmpty()) {
    prDAO->First();
    prDAO->Delete();
  }
}

}  // namespace escrita
