#pragma once
// Writers of the complements of an outgoing transport entry, beside its D100 row: the service items
// (D110, OKA_EMP_TD110SAI, numbered per exit), the municipalities and plate of each item (D120,
// OKA_EMP_TD120COMPCON, numbered per exit across its items) and the road-cargo complement (D130,
// OKA_EMP_TD130COMPCON, numbered by the caller). Per source line InicializaVariaveis, company, key,
// the values, SetRegistro; the D110 and D120 writers always append, the D130 writer edits the row of
// its order or appends it, adding the freight amounts above 0. In bulk mode every row carries the
// run's session. The managers handed are borrowed; the state registry is the writer's own.

#include <memory>
#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TCADPRO_VINCMGR;
class TLancamentoPadraoMGR;
class TOKA_EMP_TCOMPLCOND120MGR;
class TOKA_EMP_TD110SAIMGR;
class TOKA_EMP_TD130COMPLCONMGR;
class TTERCEIROMGR;
class TUfMGR;

class TImportacaoMovSaiD110 : public TObject {
public:
  explicit TImportacaoMovSaiD110(TComponent* prOwner = nullptr);
  virtual void InicializaVariaveis();
  // Appends the exit's next item, except for an exit stored before the import; "Faltou setar o DAO de Produtos" and nothing written when the
  // product must be resolved and no product manager was handed.
  virtual void SetRegistro();

  void SetDAOD110(TOKA_EMP_TD110SAIMGR* prDAO) { FDAOD110 = prDAO; }
  void SetDAOProduto(TCADPRO_VINCMGR* prDAO) { FDAOProduto = prDAO; }
  // Optional: with it, an exit stored before the import gets no item (its stored rows stay).
  void SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO) { FDAOLancPadrao = prDAO; }
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetVlrSerlay(Currency v) { FVlrSerLay = v; }
  void SetOutValLay(Currency v) { FOutValLay = v; }
  void SetCodProdArqLay(const std::string& v) { FCodProdArqLay = v; }
  void SetAltCodProdLay(int v) { FAltCodProdLay = v; }
  void SetCodProdLay(int v) { FCodProdLay = v; }
  // The order of the last row written; the next write numbers on from the running order.
  void SetOrdemST(int v) { FOrdemST = v; }
  int OrdemST() const { return FOrdemST; }

private:
  TOKA_EMP_TD110SAIMGR* FDAOD110 = nullptr;
  TCADPRO_VINCMGR* FDAOProduto = nullptr;
  TLancamentoPadraoMGR* FDAOLancPadrao = nullptr;
  int FCodEmpLay = -1, FChaveLay = -1, FAltCodProdLay = -1, FCodProdLay = -1;
  Currency FVlrSerLay, FOutValLay;
  std::string FCodProdArqLay;
  int FOrdem = 0, FEmpAnterior = -1, FChaveAnterior = -1, FOrdemST = 0, FVinculo = 0;
};

class TImportacaoMovSaiD120 : public TObject {
public:
  explicit TImportacaoMovSaiD120(TComponent* prOwner = nullptr);
  ~TImportacaoMovSaiD120() override;
  void InicializaVariaveis();
  // Appends the exit's next line (numbered across all the exit's items); nothing for an exit
  // stored before the import.
  void SetRegistro();

  void SetDAOD120(TOKA_EMP_TCOMPLCOND120MGR* prDAO) { FDAOD120 = prDAO; }
  void SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO) { FDAOLancPadrao = prDAO; }
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetOrdemSTLay(int v) { FOrdemSTLay = v; }
  void SetCodCidOrigemLay(int v) { FCodCidOrigemLay = v; }
  void SetCodCidDestinoLay(int v) { FCodCidDestinoLay = v; }
  void SetUF_Lay(const std::string& v) { FUFLay = v; }
  void SetPlacaVeiculoLay(const std::string& v) { FPlacaLay = v; }
  void SetOrdemD120(int v) { FOrdemD120 = v; }
  int OrdemD120() const { return FOrdemD120; }

private:
  TOKA_EMP_TCOMPLCOND120MGR* FDAOD120 = nullptr;
  TLancamentoPadraoMGR* FDAOLancPadrao = nullptr;
  std::unique_ptr<TUfMGR> FUF;
  int FCodEmpLay = -1, FChaveLay = -1, FOrdemSTLay = -1, FCodCidOrigemLay = -1, FCodCidDestinoLay = -1;
  std::string FUFLay, FPlacaLay;
  int FOrdem = 0, FEmpAnterior = -1, FChaveAnterior = -1, FOrdemD120 = 0;
};

class TImportacaoMovSaiD130 : public TObject {
public:
  explicit TImportacaoMovSaiD130(TComponent* prOwner = nullptr);
  ~TImportacaoMovSaiD130() override;
  // Positions the D130 manager on the row of the company, key and order and edits it, else
  // appends one; answers whether it was found.
  virtual bool ExisteRegistro();
  // Every value back to unset except the order; the six amounts back to 0.
  virtual void InicializaVariaveis();
  virtual void SetRegistro();

  void SetDAOD130(TOKA_EMP_TD130COMPLCONMGR* prDAO) { FDAOD130 = prDAO; }
  void SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO) { FDAOLancPadrao = prDAO; }
  void SetDAOTerceiro(TTERCEIROMGR* prDAO) { FDAOTerceiro = prDAO; }
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void Setordem(int v) { FOrdem = v; }
  void SetCodTerConsignatarioLay(int v) { FCodTerConsigLay = v; }
  void SetCodTerRedespachanteLay(int v) { FCodTerRedespLay = v; }
  void SetCNPJConsignatarioLay(const std::string& v) { FCNPJConsigLay = v; }
  void SetCNPJRedespachanteLay(const std::string& v) { FCNPJRedespLay = v; }
  void SetIETerConsignatarioLay(const std::string& v) { FIEConsigLay = v; }
  void SetIETerRedespachanteLay(const std::string& v) { FIERedespLay = v; }
  void SetAltCodTerConsignatarioLay(int v) { FAltConsigLay = v; }
  void SetAltCodTerRedespachanteLay(int v) { FAltRedespLay = v; }
  void SetNomeConsignatarioLay(const std::string& v) { FNomeConsigLay = v; }
  void SetNomeRedespachanteLay(const std::string& v) { FNomeRedespLay = v; }
  void SetCodCidOrigemLay(int v) { FCodCidOrigemLay = v; }
  void SetNomeCidOrigemLay(const std::string& v) { FNomeCidOrigemLay = v; }
  void SetUFCidOrigemLay(const std::string& v) { FUFCidOrigemLay = v; }
  void SetCodCidDestinoLay(int v) { FCodCidDestinoLay = v; }
  void SetNomeCidDestinoLay(const std::string& v) { FNomeCidDestinoLay = v; }
  void SetUFCidDestinoLay(const std::string& v) { FUFCidDestinoLay = v; }
  void SetIndFreteRedLay(int v) { FIndFreteRedLay = v; }
  void SetPlacaIdLay(const std::string& v) { FPlacaLay = v; }
  void SetUF_Lay(const std::string& v) { FUFLay = v; }
  // The freight amounts start at 0 and are readable: the CT-e import adds the freight's components
  // into them before it writes.
  Currency VlrLiqFrete, VlrSECCAT, VlrDespacho, VlrPedagio, VlrOutVal, VlrTotalFrete;
  void SetVlrLiqFreteLay(Currency v) { VlrLiqFrete = v; }
  void SetVlrSECCAT_Lay(Currency v) { VlrSECCAT = v; }
  void SetVlrDespachoLay(Currency v) { VlrDespacho = v; }
  void SetVlrPedagioLay(Currency v) { VlrPedagio = v; }
  void SetVlrOutValLay(Currency v) { VlrOutVal = v; }
  void SetVlrTotalFreteLay(Currency v) { VlrTotalFrete = v; }

private:
  TOKA_EMP_TD130COMPLCONMGR* FDAOD130 = nullptr;
  TLancamentoPadraoMGR* FDAOLancPadrao = nullptr;
  TTERCEIROMGR* FDAOTerceiro = nullptr;
  std::unique_ptr<TUfMGR> FUF;
  int FCodEmpLay = -1, FChaveLay = -1, FOrdem = -1, FCodTerConsigLay = -1, FCodTerRedespLay = -1,
      FAltConsigLay = -1, FAltRedespLay = -1, FCodCidOrigemLay = -1, FCodCidDestinoLay = -1, FIndFreteRedLay = -1;
  std::string FCNPJConsigLay, FCNPJRedespLay, FNomeConsigLay, FNomeRedespLay, FIEConsigLay, FIERedespLay, FNomeCidOrigemLay, FUFCidOrigemLay,
      FNomeCidDestinoLay, FUFCidDestinoLay, FPlacaLay, FUFLay;
};

// The code of a state by its abbreviation (trimmed, any case) in the state registry, or -1.
int CodigoUFImportacao(TUfMGR& prUF, const std::string& prSigla);

}  // namespace escrita
