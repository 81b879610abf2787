#pragma once
// The writer of the SPED A170 rows of service lines (OKA_EMP_TA170): an importer hands it the
// values of one row (InicializaVariaveis, the Set...Lay setters, SetRegistro). A row of the line
// is edited when the product was given without an item number; otherwise a row is appended with
// the next item number the line has free (from 1), or with the number given. The row takes the
// previdence activity valid at the entry's issue date, the zeroing of a cancelled note and the
// company's exchange plans for services (loaded when the company changes).

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

// Where the product of a row comes from.
enum TOrigemProduto : int { topNenhum, topEntrada, topSaida };

class TDAOFactory;
class TOKA_EMP_TA170MGR;
class TCADPRO_VINCMGR;
class TSQLMGR;
class TTPARGERMGR;
class TOKA_BASE_TTABCSTPISMGR;
class TOKA_BASE_TTABCSTCOFMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TEmpresasMGR;
class TImportacaoItemLancamentoPadrao;
class TParametroFiltroTroca;

class TImportacaoA170 : public TObject {
public:
  explicit TImportacaoA170(TComponent* prOwner);
  ~TImportacaoA170() override;

  void InicializaVariaveis();
  // Whether the row of the company, key, order and product given exists (positioned on it).
  bool ExisteRegistro();
  void SetRegistro();

  // The A170 manager of the line manager (handed); its PIS and COFINS CST tables are loaded.
  void SetDaoA170(TOKA_EMP_TA170MGR* prDAO);
  void SetDAOServicoProduto(TCADPRO_VINCMGR* prDAO) { FDAOServicoProduto = prDAO; }
  void SetMgrProdutoUmAUm(TSQLMGR* prDAO);
  // The service entry header manager (handed): the cancelled note's values are zeroed.
  void SetDAOLancPadrao(TDAOFactory* prDAO) { FDAOLancPadrao = prDAO; }
  void SetNum_Item(int v) { FNumItem = v; }
  int GetNum_Item() const { return FNumItem; }
  // The service item writer the rows belong to (handed): its header and item managers are read.
  void SetImportacaoItemServico(TImportacaoItemLancamentoPadrao* prItem) { FImportacaoItemServico = prItem; }
  TImportacaoItemLancamentoPadrao* GetImportacaoItemServico() const { return FImportacaoItemServico; }
  void SetTPARGERMGR(TTPARGERMGR* prDAO) { FParGerDado = prDAO; }
  void SetOwner(TComponent* prOwner) { FOwner = prOwner; }
  // The exchange plans of the company for services on the row being written (left in edit state).
  void AplicaAcoes();
  // The filter values of the row being written and its header and item line.
  void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro);

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetOrdemLay(int v) { FOrdemLay = v; }
  void SetNUM_ITEMLay(int v) { FNUM_ITEMLay = v; }
  void SetCodProdLay(int v) { FCodProdLay = v; }
  void SetCodProdVincLay(int v) { FCodProdVincLay = v; }
  void SetCodProdArqLay(const std::string& v) { FCodProdArqLay = v; }
  void SetDescProdLay(const std::string& v) { FDescProdLay = v; }
  void SetAltCodProdLay(int v) { FAltCodProdLay = v; }
  void SetOrdenAtvPrevLay(const std::string& v) { FOrdenAtvPrevLay = v; }
  void SetVl_ItemLay(Currency v) { FVl_ItemLay = v; }
  void SetVl_DescLay(Currency v) { FVl_DescLay = v; }
  void SetVl_BC_PISLay(Currency v) { FVl_BC_PISLay = v; }
  void SetAliq_PISLay(Currency v) { FAliq_PISLay = v; }
  void SetVl_PISLay(Currency v) { FVl_PISLay = v; }
  void SetVl_BC_CofinsLay(Currency v) { FVl_BC_CofinsLay = v; }
  void SetAliq_CofinsLay(Currency v) { FAliq_CofinsLay = v; }
  void SetVl_CofinsLay(Currency v) { FVl_CofinsLay = v; }
  void SetCodNatRecLay(int v) { FCodNatRecLay = v; }
  void SetNat_BC_CredLay(int v) { FNat_BC_CredLay = v; }
  void SetCodCSTPISLay(int v) { FCodCSTPISLay = v; }
  void SetCodCSTCOFLay(int v) { FCodCSTCOFLay = v; }
  void SetInd_Orig_CredLay(int v) { FInd_Orig_CredLay = v; }
  void SetDescr_ComplLay(const std::string& v) { FDescr_ComplLay = v; }
  void SetCodigoEAN(const std::string& v) { FCodigoEAN = v; }
  void SetOrigemProd(TOrigemProduto v) { FOrigemProd = v; }

private:
  // The entry header and the item line of the row (the handed header, else the item writer's).
  TDAOFactory* Cabecalho() const;
  TDAOFactory* ItemServico() const;
  // The previdence activity of the row (a code given and valid at the issue date, else the first
  // valid one of the row's product).
  void SetAtividadePrevidencia(TDAOFactory& M);
  // The company query and the company's exchange plans for services of the host's month.
  void CarregaEmpresa();
  // The header's aggregate of a class, the writer's own manager added when it has none.
  TDAOFactory* AgregadoCabecalho(TDAOFactory* H, const char* prClasse);
  struct TAtividadePrev {
    int Ordem = 0;
    std::string Codigo, Descricao;
    double Inicio = 0, Fim = -1;  // -1: no end
    int Produto = 0;
  };
  bool AtividadeValida(const TAtividadePrev& a, double prEmissao) const;
  void CarregaAtividades(TDAOFactory& M);

  TImportacaoItemLancamentoPadrao* FImportacaoItemServico = nullptr;
  TTPARGERMGR* FParGerDado = nullptr;
  std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR> FDAOAcoesTroca;
  std::unique_ptr<TEmpresasMGR> FDAOEmpresa;
  bool FAtividadesCarregadas = false;
  std::vector<TAtividadePrev> FAtividades, FAtividadesProduto;
  int FCodEmpAnt = -1;
  TComponent* FOwner = nullptr;
  TOKA_EMP_TA170MGR* FDaoA170 = nullptr;
  TCADPRO_VINCMGR* FDAOServicoProduto = nullptr;
  TSQLMGR* FMgrProdutoUmAUm = nullptr;
  TDAOFactory* FDAOLancPadrao = nullptr;
  std::unique_ptr<TTPARGERMGR> FParGer;
  std::unique_ptr<TOKA_BASE_TTABCSTPISMGR> FCSTPIS;
  std::unique_ptr<TOKA_BASE_TTABCSTCOFMGR> FCSTCOF;
  int FNumItem = 0, FOrdVincPro = 0;
  int FCodEmpLay = -1, FChaveLay = -1, FOrdemLay = -1, FNUM_ITEMLay = -1, FCodProdLay = -1, FCodProdVincLay = -1,
      FAltCodProdLay = -1, FCodNatRecLay = -1, FNat_BC_CredLay = -1, FCodCSTPISLay = -1, FCodCSTCOFLay = -1,
      FInd_Orig_CredLay = -1;
  std::string FCodProdArqLay = "#", FDescProdLay = "#", FOrdenAtvPrevLay = "#", FDescr_ComplLay = "#",
              FCodigoEAN = "#";
  Currency FVl_ItemLay = Currency(-1), FVl_DescLay = Currency(-1), FVl_BC_PISLay = Currency(-1),
           FAliq_PISLay = Currency(-1), FVl_PISLay = Currency(-1), FVl_BC_CofinsLay = Currency(-1),
           FAliq_CofinsLay = Currency(-1), FVl_CofinsLay = Currency(-1);
  TOrigemProduto FOrigemProd = topSaida;
};

}  // namespace escrita
