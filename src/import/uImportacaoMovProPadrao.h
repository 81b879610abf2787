#pragma once
// The product-line writer of imports: an importer fills it value by value for one product line of
// a document (InicializaVariaveis, the Set...Lay setters, SetRegistro). Every line is appended to
// the product-line manager with the values given; the item line of its nature is found or
// appended through the item writer, which gives the line its item order, and the line takes the
// next product order of its item. In CFOP-exchange mode the nature, the original item value and
// the IPI and ST values come from the exchanged line.

#include <map>
#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TDAOFactory;
class TOKA_EMP_TMOVPROPADRAOMGR;
class TImportacaoItemLancamentoPadrao;

class TImportacaoMovProPadrao : public TComponent {
  KVT_CLASS(TImportacaoMovProPadrao, TComponent)

public:
  explicit TImportacaoMovProPadrao(TComponent* prOwner);

  virtual void InicializaVariaveis();
  // Appends the line and writes the values given (the row stays in insert state); when the item
  // writer is set and prImportaItens, the line takes its item and product orders; posts. Nothing,
  // with a warning, when the origin or an original value is missing.
  virtual void SetRegistro(bool prTrocaGlobal, bool prImportaItens, bool prAtuCadastroProduto);
  // The item order (through the item writer, when the line has none) and the product order of the
  // appended line.
  void InsertRegistro(bool prImportaItens);
  // The next product order of an item (1, 2, 3 ... in the order its lines are written).
  int GetOrdemMovPro(int prChave, int prOrdem);

  void SetDAOMovProd(TOKA_EMP_TMOVPROPADRAOMGR* p) { FDAOMovProd = p; }
  void SetDaoLancProdCFOPTrocada(TDAOFactory* p) { FDaoLancProdCFOPTrocada = p; }
  void SetDaoProdOriginalTrocada(TDAOFactory* p) { FDaoProdOriginalTrocada = p; }
  void SetImportacaoItemPadrao(TImportacaoItemLancamentoPadrao* p) { FImportacaoItemPadrao = p; }
  void SetProcessoTrocaCFOP(bool v) { FProcessoTrocaCFOP = v; }
  TOKA_EMP_TMOVPROPADRAOMGR* GetDAOMovProd() const { return FDAOMovProd; }
  int GetOrdemLay() const { return FOrdemLay; }
  int GetOrdemProLay() const { return FOrdemProLay; }

  // Origin of the product: 1 incoming, 2 outgoing (0 not set).
  void SetOrigemLay(int v) { FOrigemLay = v; }
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetOrdemLay(int v) { FOrdemLay = v; }
  void SetCodNatLay(int v) { FCodNatLay = v; }
  void SetCodProdArqLay(const std::string& v) { FCodProdArqLay = v; }
  void SetDescProdLay(const std::string& v) { FDescProdLay = v; }
  void SetCodigoEANLay(const std::string& v) { FCodigoEANLay = v; }
  void SetModeloLay(int v) { FModeloLay = v; }
  void SetEspecieLay(const std::string& v) { FEspecieLay = v; }
  void SetSerieLay(const std::string& v) { FSerieLay = v; }
  void SetNrDocLay(const std::string& v) { FNrDocLay = v; }
  void SetQtdItemLay(double v) { FQtdItemLay = v; }
  // The item, IPI and ST values also set their originals, as read.
  void SetVlrItemLay(Currency v) { FVlrItemLay = FVlrOriginalItemLay = v; }
  void SetVlrIPILay(Currency v) { FVlrIPILay = FVlrOriginalIPILay = v; }
  void SetVlrSTLay(Currency v) { FVlrSTLay = FVlrOriginalSTLay = v; }
  void SetVlrDescLay(Currency v) { FVlrDescLay = v; }
  void SetVlrDespAcessoriaLay(Currency v) { FVlrDespAcessoriaLay = v; }
  void SetVlrFreteLay(Currency v) { FVlrFreteLay = v; }
  void SetVlrSeguroLay(Currency v) { FVlrSeguroLay = v; }
  void SetRedBCICMSLay(Currency v) { FRedBCICMSLay = v; }
  void SetBCICMSLay(Currency v) { FBCICMSLay = v; }
  void SetBCICMSRedLay(Currency v) { FBCICMSRedLay = v; }
  void SetAliqICMSLay(Currency v) { FAliqICMSLay = v; }
  void SetVlrICMSLay(Currency v) { FVlrICMSLay = v; }
  void SetBCSTLay(Currency v) { FBCSTLay = v; }
  void SetAliqSTLay(Currency v) { FAliqSTLay = v; }
  void SetBCIPILay(Currency v) { FBCIPILay = v; }
  void SetAliqIPILay(Currency v) { FAliqIPILay = v; }
  void SetBCPISLay(Currency v) { FBCPISLay = v; }
  void SetAliqPISLay(Currency v) { FAliqPISLay = v; }
  void SetVlrPISLay(Currency v) { FVlrPISLay = v; }
  void SetBCCOFINSLay(Currency v) { FBCCOFINSLay = v; }
  void SetAliqCOFINSLay(Currency v) { FAliqCOFINSLay = v; }
  void SetVlrCOFINSLay(Currency v) { FVlrCOFINSLay = v; }
  void SetFCPRetidoLay(Currency v) { FFCPRetidoLay = v; }

protected:
  // In CFOP-exchange mode: the nature, the original item value, IPI and ST of the exchanged line.
  void SetDadosProcessoTrocaCFOP();

  TOKA_EMP_TMOVPROPADRAOMGR* FDAOMovProd = nullptr;
  TDAOFactory* FDaoLancProdCFOPTrocada = nullptr;
  TDAOFactory* FDaoProdOriginalTrocada = nullptr;
  TImportacaoItemLancamentoPadrao* FImportacaoItemPadrao = nullptr;
  bool FProcessoTrocaCFOP = false, FNovaLinha = false;
  int FOrdVincPro = 0;
  std::map<std::string, int> FListaOrdemProd;  // "key.item order" -> last product order

  int FOrigemLay = 0, FCodEmpLay = -1, FChaveLay = -1, FOrdemLay = -1, FOrdemProLay = -1, FCodNatLay = -1,
      FModeloLay = -1;
  std::string FCodProdArqLay, FDescProdLay, FCodigoEANLay, FEspecieLay, FSerieLay, FNrDocLay;
  double FQtdItemLay = -1.0;
  Currency FVlrItemLay, FVlrOriginalItemLay, FVlrIPILay, FVlrOriginalIPILay, FVlrSTLay, FVlrOriginalSTLay,
      FVlrDescLay, FVlrDespAcessoriaLay, FVlrFreteLay, FVlrSeguroLay, FRedBCICMSLay, FBCICMSLay, FBCICMSRedLay,
      FAliqICMSLay, FVlrICMSLay, FBCSTLay, FAliqSTLay, FBCIPILay, FAliqIPILay, FBCPISLay, FAliqPISLay, FVlrPISLay,
      FBCCOFINSLay, FAliqCOFINSLay, FVlrCOFINSLay, FFCPRetidoLay;
};

// Incoming product lines.
class TImportacaoMovProEnt : public TImportacaoMovProPadrao {
  KVT_CLASS(TImportacaoMovProEnt, TImportacaoMovProPadrao)

public:
  using TImportacaoMovProPadrao::TImportacaoMovProPadrao;
};

// Outgoing product lines.
class TImportacaoMovProSai : public TImportacaoMovProPadrao {
  KVT_CLASS(TImportacaoMovProSai, TImportacaoMovProPadrao)

public:
  using TImportacaoMovProPadrao::TImportacaoMovProPadrao;
};

}  // namespace escrita
