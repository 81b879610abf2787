// The product-line writer re-writing a staged line after a CFOP exchange: its values come from the
// exchanged line, its original taxes from the line as first imported, and the rows that depend on
// the old line follow it to its new orders.

#include <functional>
#include <vector>

#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOIMPORI.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoMovProTrocaCFOP_ {
bool IdentificadorDado(const std::string& v) { return !Trim(v).empty() && Trim(v) != "#"; }

// Shows every row of prDAO while it lives (rows moving between parent rows), and puts back its
// sort order.
class TVisaoCompletaTroca {
public:
  explicit TVisaoCompletaTroca(TDAOFactory* prDAO)
      : FDAO(prDAO), FSuspensa(prDAO->GetLigacaoMestreSuspensa()), FIndice(prDAO->GetIndexFieldNamesProperty()) {
    FDAO->SetLigacaoMestreSuspensa(true);
  }
  ~TVisaoCompletaTroca() {
    if (FDAO->GetIndexFieldNamesProperty() != FIndice) FDAO->SetIndexFieldNamesProperty(FIndice);
    FDAO->SetLigacaoMestreSuspensa(FSuspensa);
  }
  TVisaoCompletaTroca(const TVisaoCompletaTroca&) = delete;
  TVisaoCompletaTroca& operator=(const TVisaoCompletaTroca&) = delete;

private:
  TDAOFactory* FDAO;
  bool FSuspensa;
  std::string FIndice;
};

bool TemChaveProduto(TDAOFactory* d) {
  for (const char* c : {"BDCODEMP", "BDCHAVE", "BDORDEM", "BDORDEMPRO"})
    if (!d->FindField(c)) return false;
  return true;
}

// Moves the rows of prDAO's aggregates (and of theirs, where a row moved) from the old orders to the
// marked new ones: the product order is written negative until ConcluiChavesAgregado, so that a line
// taking the orders another line leaves never gathers that line's rows.
void MoveAgregados(TDAOFactory* prDAO, int prEmp, int prChave, int prOrdem, int prOrdemPro, int prNovaOrdem,
                   int prNovaOrdemPro) {
  const std::vector<TDAOFactory*> wFilhos = prDAO->GetAggregates();
  for (TDAOFactory* A : wFilhos) {
    if (!A->Active() || !TemChaveProduto(A)) continue;
    bool wMudou = false;
    {
      TVisaoCompletaTroca wVisao(A);
      const std::vector<Variant> wAntiga{Variant(prEmp), Variant(prChave), Variant(prOrdem), Variant(prOrdemPro)};
      while (A->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMPRO", wAntiga)) {
        A->Edit();
        A->FieldByName("BDORDEM"_dao).SetAsInteger(prNovaOrdem);
        A->FieldByName("BDORDEMPRO"_dao).SetAsInteger(-prNovaOrdemPro);
        A->Post();
        wMudou = true;
      }
    }
    if (wMudou) MoveAgregados(A, prEmp, prChave, prOrdem, prOrdemPro, prNovaOrdem, prNovaOrdemPro);
  }
}
}  // namespace uImportacaoMovProTrocaCFOP_

using namespace uImportacaoMovProTrocaCFOP_;

void TImportacaoMovProPadrao::SetDadosProcessoTrocaCFOP() {
  TDAOFactory* T = FDaoLancProdCFOPTrocada;
  if (!T || !T->Active() || T->IsEmpty()) return;
  auto wNulo = [&](const char* c) {
    TField* f = T->FindField(c);
    return !f || f->IsNull();
  };
  auto wInt = [&](const char* c) { return TDAOFactory::CampoInteiro(T, c); };
  auto wTxt = [&](const char* c) { return wNulo(c) ? std::string() : TDAOFactory::CampoTexto(T, c); };
  auto wMoeda = [&](const char* c, const std::function<void(Currency)>& prSetter) {
    if (!wNulo(c)) prSetter(T->FieldByName(c).AsCurrency());
  };
  if (wInt("BDCODEMP") > 0) SetCodEmpLay(wInt("BDCODEMP"));
  if (wInt("BDCHAVE") > 0) SetChaveLay(wInt("BDCHAVE"));
  if (!wNulo("BDMOVFISICO")) SetMovFisicoLay(wTxt("BDMOVFISICO"));
  if (!Trim(wTxt("BDCSTICMS")).empty()) SetCSTICMSLay(wTxt("BDCSTICMS"));
  if (!Trim(wTxt("BDCSTCOF")).empty()) SetCSTCOFLay(wTxt("BDCSTCOF"));
  if (!Trim(wTxt("BDCSTPIS")).empty()) SetCSTPISLay(wTxt("BDCSTPIS"));
  // A line without an IPI CST keeps none (0 would be a CST of its own).
  SetCSTIPILay(wNulo("BDCODEXPCSTIPI") ? -1 : wInt("BDCODEXPCSTIPI"));
  if (!wNulo("BDQTDITEM")) SetQtdItemLay(T->FieldByName("BDQTDITEM"_dao).AsFloat());
  // The item as first imported: an IPI the nature added on top of it is added again once.
  wMoeda(wNulo("BDVLRORIGINALITEM") ? "BDVLRITEM" : "BDVLRORIGINALITEM", [&](Currency v) { SetVlrItemLay(v); });
  wMoeda("BDVLRDESC", [&](Currency v) { SetVlrDescLay(v); });
  wMoeda("BDBCICMS", [&](Currency v) { SetBCICMSLay(v); });
  wMoeda("BDBCPIS", [&](Currency v) { SetBCPISLay(v); });
  wMoeda("BDBCST", [&](Currency v) { SetBCSTLay(v); });
  wMoeda("BDBCIPI", [&](Currency v) { SetBCIPILay(v); });
  wMoeda("BDBCCOFINS", [&](Currency v) { SetBCCofinsLay(v); });
  wMoeda("BDALIQICMS", [&](Currency v) { SetAliqICMSLay(v); });
  wMoeda("BDALIQPIS", [&](Currency v) { SetAliqPISLay(v); });
  wMoeda("BDALIQST", [&](Currency v) { SetAliqSTLay(v); });
  wMoeda("BDALIQIPI", [&](Currency v) { SetAliqIPILay(v); });
  wMoeda("BDALIQCOFINS", [&](Currency v) { SetAliqCofinsLay(v); });
  wMoeda("BDVLRICMS", [&](Currency v) { SetVlrICMSLay(v); });
  wMoeda("BDVLRPIS", [&](Currency v) { SetVlrPISLay(v); });
  wMoeda("BDVLRST", [&](Currency v) { SetVlrSTLay(v); });
  wMoeda(wNulo("BDVLRORIGINALIPI") ? "BDVLRIPI" : "BDVLRORIGINALIPI", [&](Currency v) { SetVlrIPILay(v); });
  wMoeda("BDVLRCOFINS", [&](Currency v) { SetVlrCofinsLay(v); });
  wMoeda("BDVLRDESPACESSORIA", [&](Currency v) { SetVlrDespAcessoriaLay(v); });
  wMoeda("BDREDBCICMS", [&](Currency v) { SetRedBCICMSLay(v); });
  wMoeda("BDBCISSQN", [&](Currency v) { SetBCISSQNLay(v); });
  wMoeda("BDALIQISSQN", [&](Currency v) { SetAliqISSQNLay(v); });
  wMoeda("BDVLRISSQN", [&](Currency v) { SetVlrISSQNLay(v); });
  const int wNova = wInt("BDCODNATNOVA");
  SetCodNatLay(wNova > 0 ? wNova : wInt("BDCODNAT"));
  if (!wNulo("BDALTCODFATCON")) SetAltCodFatConLay(wInt("BDALTCODFATCON"));
  if (!wNulo("BDALTCODPROD")) SetAltCodProdLay(wInt("BDALTCODPROD"));
  if (wInt("BDCODTER") > 0) SetCodTerLay(wInt("BDCODTER"));
  if (wInt("BDMODELO") > 0) SetModeloLay(wTxt("BDMODELO"));
  if (wInt("BDCODCTA") > 0) SetCodCtaLay(wInt("BDCODCTA"));
  if (wInt("BDCODFATCON") > 0) SetCodFatConLay(wInt("BDCODFATCON"));
  if (!wNulo("BDCODPRODARQ")) SetCodProdArqLay(wTxt("BDCODPRODARQ"));
  // Without setters: put back as they were.
  FDescProdArqLay = wTxt("BDDESCPROD");
  FTrocaCodProdVinc = wNulo("BDCODPRODVINC") ? Variant() : T->FieldByName("BDCODPRODVINC"_dao).AsVariant();
  FTrocaCodProd = wNulo("BDCODPROD") ? Variant() : T->FieldByName("BDCODPROD"_dao).AsVariant();
  FTrocaOrdVincPro = wNulo("BDORDVINCPRO") ? Variant() : T->FieldByName("BDORDVINCPRO"_dao).AsVariant();
  if (!wNulo("BDVLRFRETE")) SetVlrFreteLay(Currency(T->FieldByName("BDVLRFRETE"_dao).AsFloat()));
  else SetVlrFreteLay(Currency());
  FIDTrocaCFOPLay = wTxt("BDIDTROCACFOP");
  if (auto* M = dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(T)) FTrataCST_060 = M->GetTrataCST_060();
  if (!wNulo("BDORIGEMPROD")) FOrigemProduto = static_cast<TOrigemProduto>(wInt("BDORIGEMPROD"));
  if (!wNulo("BDORDEMPROORIG")) FOrdemProOrigLay = wInt("BDORDEMPROORIG");
}

void TImportacaoMovProPadrao::SetDadosImpostoOriginalTrocada(int prOrdemProOrig, bool prGravar) {
  TImportacaoImpostoOriginal* R = FImpostoOriginal.get();
  TDAOFactory* S = FDaoProdOriginalTrocada;
  if (!S || !R) return;
  LigaImpostoOriginalDoItem();
  TOKA_EMP_TMOVPROPADRAOIMPORIMGR* D = R->GetDAOImpOri();
  if (!D) return;
  if (prGravar) {
    if (D->GetState() != sdInsertDAO) return;
    if (FDAOMovProd && FDAOMovProd->GetHugeFileForTpIntegracao() && FDAOMovProd->GetSessaoImp() > 0)
      if (TField* f = D->FindField("BDSESSAO"_dao)) f->SetAsInteger(FDAOMovProd->GetSessaoImp());
    D->Post();
    return;
  }
  if (!S->Active() || S->IsEmpty()) return;
  if (!S->SearchKey("BDCODEMP;BDCHAVE;BDORDEMPROORIG",
                    {Variant(FCodEmpLay), Variant(FChaveLay), Variant(prOrdemProOrig)}))
    return;
  D->Append();
  for (const std::string& n : D->FieldNames())
    if (TField* f = S->FindField(n); f && !f->IsNull()) D->FieldByName(n).SetAsVariant(f->AsVariant());
}

void TImportacaoMovProPadrao::AtualizaChavesAgregado(TDAOFactory* prDAO, const std::string& prIdentificador,
                                                     int prNovaOrdem, int prNovaOrdemPro) {
  if (!prDAO || !IdentificadorDado(prIdentificador)) return;
  // company;key;item order;product order (the last part: everything after the third ";").
  std::vector<std::string> wPartes;
  std::string w = prIdentificador;
  for (int i = 0; i < 3; ++i) {
    const size_t p = w.find(';');
    if (p == std::string::npos) return;
    wPartes.push_back(w.substr(0, p));
    w = w.substr(p + 1);
  }
  wPartes.push_back(w);
  int wVal[4];
  for (int i = 0; i < 4; ++i) {
    wVal[i] = StrToIntDef(Trim(wPartes[i]), -1);
    if (wVal[i] < 0) return;
  }
  // A line that keeps its orders keeps its rows where they are.
  if (wVal[2] == prNovaOrdem && wVal[3] == prNovaOrdemPro) return;
  MoveAgregados(prDAO, wVal[0], wVal[1], wVal[2], wVal[3], prNovaOrdem, prNovaOrdemPro);
}

void TImportacaoMovProPadrao::ConcluiChavesAgregado(TDAOFactory* prDAO) {
  if (!prDAO) return;
  const std::vector<TDAOFactory*> wFilhos = prDAO->GetAggregates();
  for (TDAOFactory* A : wFilhos) {
    if (!A->Active() || !TemChaveProduto(A)) continue;
    {
      TVisaoCompletaTroca wVisao(A);
      // In the order the rows were held, where a row written back does not move.
      A->SetIndexFieldNamesProperty("");
      for (A->First(); !A->Eof(); A->Next())
        if (A->CampoInteiro("BDORDEMPRO"_dao) < 0) {
          A->Edit();
          A->FieldByName("BDORDEMPRO"_dao).SetAsInteger(-A->CampoInteiro("BDORDEMPRO"_dao));
          A->Post();
        }
    }
    ConcluiChavesAgregado(A);
  }
}

void TImportacaoMovProPadrao::TrocaChavesAgregado() {
  if (!IdentificadorDado(FIDTrocaCFOPLay)) return;
  AtualizaChavesAgregado(FDAOMovProd, FIDTrocaCFOPLay, FOrdemLay, FOrdemProLay);
}

}  // namespace escrita
