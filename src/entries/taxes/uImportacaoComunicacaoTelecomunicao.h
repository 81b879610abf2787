#pragma once
// Record writer of communication service items (Convênio 115): the importers give the values of one
// item, then SetRegistro appends it to the items manager, numbered within its entry.

#include <map>
#include <string>
#include <utility>

#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TDAOFactory;
class TOKA_EMP_TMOVTELCONVPADRAOMGR;

class TImportacaoComunicacaoTelecomunicao : public TObject {
public:
  TImportacaoComunicacaoTelecomunicao() { InicializaVariaveis(); }

  void SetOKA_EMP_TMOVTELCONVPADRAOMGR(TOKA_EMP_TMOVTELCONVPADRAOMGR* p) { FDao = p; }
  void SetDaoTerceiros(TDAOFactory* p) { FDaoTerceiros = p; }
  void SetDaoCadProdutos(TDAOFactory* p) { FDaoCadProdutos = p; }

  // Every integer to -1, every text to "#", the amounts to -1, the product after the registry import
  // to Null; the numbering of the items written so far is kept.
  void InicializaVariaveis();

  void SetCodEmpLay(int v) { FCodEmp = v; }
  void SetChaveLay(int v) { FChave = v; }
  void SetCodTerLay(int v) { FCodTer = v; }
  void SetAltCodTerLay(int v) { FAltCodTer = v; }
  void SetNomeTerLay(const std::string& v) { FNomeTer = v; }
  void SetCnpjTerLay(const std::string& v) { FCnpjTer = v; }
  void SetCodProdLay(int v) { FCodProd = v; }
  void SetAltCodProdLay(const Variant& v) { FAltCodProd = v; }
  void SetCodProdVincLay(int v) { FCodProdVinc = v; }
  void SetCodProdArqLay(const std::string& v) { FCodProdArq = v; }
  void SetDescProdLay(const std::string& v) { FDescProd = v; }
  void SetTipoReceitaLay(int v) { FTipoReceita = v; }
  void SetCodTerminalLay(const std::string& v) { FCodTerminal = v; }
  void SetCnpjDestinoLay(const std::string& v) { FCnpjDestino = v; }
  void SetQuantidadeLay(double v) { FQuantidade = v; }
  void SetVlrSerLay(double v) { FVlrSer = v; }
  void SetVlrDescLay(double v) { FVlrDesc = v; }
  void SetBaseIcmsLay(double v) { FBaseIcms = v; }
  void SetAliqIcmsLay(double v) { FAliqIcms = v; }

  // Appends the item and posts it. Items are numbered per entry from 1, never repeating a number of
  // the entry even when its items do not come together. An item without company or entry key is
  // not stored: the row is cancelled.
  void SetRegistro();

private:
  TOKA_EMP_TMOVTELCONVPADRAOMGR* FDao = nullptr;  // handed
  TDAOFactory* FDaoTerceiros = nullptr;          // handed
  TDAOFactory* FDaoCadProdutos = nullptr;        // handed
  std::map<std::pair<int, int>, int> FUltimoItem;  // (company, key) -> last item number given
  int FOrdemVinculo = 0;

  int FCodEmp = -1, FChave = -1, FCodTer = -1, FAltCodTer = -1, FCodProd = -1, FCodProdVinc = -1, FTipoReceita = -1;
  std::string FNomeTer, FCnpjTer, FCodProdArq, FDescProd, FCodTerminal, FCnpjDestino;
  double FQuantidade = -1, FVlrSer = -1, FVlrDesc = -1, FBaseIcms = -1, FAliqIcms = -1;
  Variant FAltCodProd;
};

}  // namespace escrita
