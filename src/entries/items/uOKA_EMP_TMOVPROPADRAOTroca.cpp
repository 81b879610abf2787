// Product lines in the review of an import: the grid of a reviewed item's lines and the CFOP
// exchange by product, which works on a scratch copy of the document's lines and splits a line by
// quantity.

#include <algorithm>
#include <set>
#include <string>

#include "core/uUtil_YK.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/FramePadraoSimples.h"

namespace escrita {

namespace uOKA_EMP_TMOVPROPADRAOTroca_ {

// Copies into the current row of prDestino every column prOrigem also has, except the excluded
// ones (upper-case names).
void CopiaCamposComunsTroca(TDAOFactory* prOrigem, TDAOFactory* prDestino, const std::set<std::string>& prExceto) {
  for (const std::string& n : prDestino->FieldNames()) {
    const std::string wNome = UpperCase(n);
    if (prExceto.count(wNome)) continue;
    if (TField* f = prOrigem->FindField(wNome)) prDestino->FieldByName(wNome).SetAsVariant(f->AsVariant());
  }
}

// The product line manager among the aggregates of the item data-access object.
TOKA_EMP_TMOVPROPADRAOMGR* ProdutosDoItemTroca(TDAOFactory* prItem) {
  if (!prItem) return nullptr;
  return dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(prItem->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOMGR"));
}

// In a bulk session the item's product lines are read again from the session table.
void RecarregaSessaoTroca(TOKA_EMP_TMOVPROPADRAOMGR* prProdutos, TDAOFactory* prItem) {
  if (prProdutos->GetHugeFileForTpIntegracao() && prProdutos->GetSessaoImp() > 0)
    prProdutos->CommandText(TOKA_EMP_TMOVPROPADRAOMGR::GetSqlProdutosLancamento(prItem));
}

// Walks the rows of prDAO and puts the cursor back where it was, also on failure.
template <class F>
void PercorreTroca(TDAOFactory* prDAO, F&& prPasso) {
  TGuardaPosicao wPosicao(*prDAO);
  for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) prPasso();
}

}  // namespace uOKA_EMP_TMOVPROPADRAOTroca_

using namespace uOKA_EMP_TMOVPROPADRAOTroca_;

std::string TOKA_EMP_TMOVPROPADRAOMGR::GetSqlProdutosLancamento(TDAOFactory* prItem) {
  if (!prItem || prItem->IsEmpty() || prItem->FieldByName("BDCHAVE").IsNull())
    return "SELECT FIRST 0 P.* FROM TMP_OKA_EMP_TMOVPROSAI_TEMP P ";
  // The item's session: its own column when the dataset has one, else the session it stages in.
  int wSessao = prItem->CampoInteiro("BDSESSAO");
  if (wSessao == 0) wSessao = prItem->GetSessaoImp();
  return "          SELECT P.* FROM TMP_OKA_EMP_TMOVPROSAI_TEMP P  WHERE P.BDSESSAO = " + IntToStr(wSessao) +
         " AND P.BDCHAVE = " + IntToStr(prItem->FieldByName("BDCHAVE").AsInteger()) +
         " AND P.BDORDEM = " + IntToStr(prItem->FieldByName("BDORDEM").AsInteger());
}

void TOKA_EMP_TMOVPROPADRAOMGR::ShowGridImportacao(TComponent* prSender, TDAOFactory* prItem) {
  SetVerificaValorContabilTotProdutos(false);
  if (RecordCount() == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_LancamentoProduto", prSender,
                                      {TObjetoTela(this), TObjetoTela(prItem)});
}

void TOKA_EMP_TMOVPROPADRAOMGR::ClickLanProduto(TComponent* prSender, TDAOFactory* prItem) {
  TOKA_EMP_TMOVPROPADRAOMGR* w = ProdutosDoItemTroca(prItem);
  if (!w || prItem->RecordCount() == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  RecarregaSessaoTroca(w, prItem);
  // The lines shown are those of the item's current row (the manager is its child).
  w->First();
  w->ShowGridImportacao(prSender, prItem);
}

void TOKA_EMP_TMOVPROPADRAOMGR::ClickLancamentoProdutoTroca(TComponent* prSender, TDAOFactory* prItem) {
  TOKA_EMP_TMOVPROPADRAOMGR* w = ProdutosDoItemTroca(prItem);
  if (!w || prItem->RecordCount() == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  RecarregaSessaoTroca(w, prItem);
  // Product lines of the whole document (company and key of the item, every item of it).
  const int wEmpresa = prItem->CampoInteiro("BDCODEMP");
  const int wChave = prItem->CampoInteiro("BDCHAVE");
  int wQtd = 0;
  PercorreTroca(prItem, [&] {
    if (prItem->CampoInteiro("BDCODEMP") != wEmpresa || prItem->CampoInteiro("BDCHAVE") != wChave) return;
    for (w->First(); !w->Eof(); w->Next())
      if (w->CampoInteiro("BDCODEMP") == wEmpresa && w->CampoInteiro("BDCHAVE") == wChave) ++wQtd;
  });
  if (wQtd == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TComponent* wCadPro = nullptr;
  if (auto* wFrame = dynamic_cast<TfrPadraoSimples_KVT*>(prSender)) {
    for (TComponent* o : wFrame->ListaObj())
      if (o && o->InheritsFrom("TCADPRO_VINCMGR")) {
        wCadPro = o;
        break;
      }
  }
  TComponent* wLancamento = prItem->GetParent();
  TPackagesUtil::CarregaFormParamsObj("TfrTrocaCFOPProduto", prSender,
                                      {TObjetoTela(wLancamento), TObjetoTela(wCadPro)});
}

void TOKA_EMP_TMOVPROPADRAOMGR::CarregaDaoTrocaCFOP(TDAOFactory* prLancamento, TDAOFactory* prImpOri) {
  TDAOFactory* wItens = prLancamento ? prLancamento->GetDaoAgregado("TLancamentoItemPadraoMGR") : nullptr;
  if (!wItens) return;
  TOKA_EMP_TMOVPROPADRAOMGR* wProdutos = ProdutosDoItemTroca(wItens);
  if (!wProdutos) return;
  SetTrataCST_060(wProdutos->GetTrataCST_060());

  // The product lines follow the item manager's current row (they are its children).
  int wSequencia = 0;
  PercorreTroca(wItens, [&] {
    if (wProdutos->GetHugeFileForTpIntegracao() && wProdutos->GetSessaoImp() > 0) {
      int wSessao = wItens->CampoInteiro("BDSESSAO");
      if (wSessao == 0) wSessao = wProdutos->GetSessaoImp();
      wProdutos->CommandText("select * from " + wProdutos->GetTableName() + " where bdsessao = " +
                             IntToStr(wSessao) + " and bdcodemp = " + IntToStr(wItens->CampoInteiro("BDCODEMP")) +
                             " and bdchave = " + IntToStr(wItens->CampoInteiro("BDCHAVE")) +
                             " and bdordem = " + IntToStr(wItens->CampoInteiro("BDORDEM")));
    }
    const Variant wNatureza = wItens->FieldByName("BDCODNAT").AsVariant();
    for (wProdutos->First(); !wProdutos->Eof(); wProdutos->Next()) {
      ++wSequencia;
      Append();
      FieldByName("BDORDEMPRO").SetAsInteger(wSequencia);
      FieldByName("BDIDTROCACFOP").SetAsString(
          IntToStr(wProdutos->CampoInteiro("BDCODEMP")) + ";" + IntToStr(wProdutos->CampoInteiro("BDCHAVE")) + ";" +
          IntToStr(wProdutos->CampoInteiro("BDORDEM")) + ";" + IntToStr(wProdutos->CampoInteiro("BDORDEMPRO")));
      CopiaCamposComunsTroca(wProdutos, this, {"BDORDEMPRO", "BDIDTROCACFOP"});
      if (TField* f = FindField("BDCODNAT")) f->SetAsVariant(wNatureza);
      Post();
    }
  });

  if (!prImpOri) return;
  TDAOFactory* wImpOri = wItens->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOIMPORIMGR");
  if (!wImpOri) return;
  // The original-tax rows of every item of the document.
  PercorreTroca(wItens, [&] {
    for (wImpOri->First(); !wImpOri->Eof(); wImpOri->Next()) {
      prImpOri->Append();
      CopiaCamposComunsTroca(wImpOri, prImpOri, {});
      prImpOri->Post();
    }
  });
}

void TOKA_EMP_TMOVPROPADRAOMGR::CriaRegistroTrocaCFOP(TDAOFactory* prAux, Currency prQtdAnterior) {
  if (IsEmpty()) return;
  if (prQtdAnterior <= Currency(0))
    throw Exception("Quantidade anterior do produto não informada: a linha não pode ser dividida.");
  prAux->First();
  while (!prAux->IsEmpty()) {
    prAux->First();
    prAux->Delete();
  }

  const double wQtd = GetQTDITEM();
  const double wAnterior = prQtdAnterior.ToDouble();
  const Currency V = GetVLRITEM(), D = GetVLRDESC(), E = GetVLRDESPACESSORIA();
  const Currency u = GetArredonda(V / prQtdAnterior), d = GetArredonda(D / prQtdAnterior),
                 e = GetArredonda(E / prQtdAnterior);
  const Currency wQtdMoeda(wQtd);
  Edit();
  SetVLRDESC(std::min(GetArredonda(wQtdMoeda * d), D));
  SetVLRDESPACESSORIA(std::min(GetArredonda(wQtdMoeda * e), E));
  // The item value is bounded as the discount and expenses are: a unit value rounded up must not
  // leave a negative value to the new line.
  SetVLRITEM(std::min(GetArredonda(wQtdMoeda * u), V));
  Post();
  const Currency V1 = GetVLRITEM(), D1 = GetVLRDESC(), E1 = GetVLRDESPACESSORIA();
  const int wPos = GetRecNo();

  const std::set<std::string> wValores = {"BDORDEMPRO", "BDIDTROCACFOP", "BDQTDITEM", "BDVLRITEM",
                                          "BDVLRDESC",  "BDVLRDESPACESSORIA", "BDVLRFRETE"};
  prAux->Append();
  CopiaCamposComunsTroca(this, prAux, wValores);
  prAux->FieldByName("BDORDEMPRO").SetAsInteger(RecordCount() + 1);
  prAux->FieldByName("BDQTDITEM").SetAsFloat(wAnterior - wQtd);
  prAux->FieldByName("BDVLRITEM").SetAsCurrency(V - V1);
  prAux->FieldByName("BDVLRDESC").SetAsCurrency(D - D1);
  prAux->FieldByName("BDVLRDESPACESSORIA").SetAsCurrency(E - E1);
  if (TField* f = prAux->FindField("BDIDTROCACFOP")) f->SetAsString("");
  prAux->Post();

  const int wNovaOrdem = RecordCount() + 1;
  Append();
  CopiaCamposComunsTroca(prAux, this, {"BDORDEMPRO", "BDIDTROCACFOP"});
  FieldByName("BDORDEMPRO").SetAsInteger(wNovaOrdem);
  FieldByName("BDIDTROCACFOP").SetAsString("");
  Post();
  SetRecNo(wPos);
}

}  // namespace escrita
