#pragma once
// Writer of the analytic rows of an imported goods document (register C190; OKA_EMP_TC190ENT /
// OKA_EMP_TC190SAI): totals by ICMS tax situation and rate under one item line, told apart by a
// running number (1, 2, 3 ... per item). Incoming rows are always appended; an outgoing row of the
// same item, CST code and rate takes the amounts of a later line. After each row the company's state
// plan (São Paulo or Santa Catarina) and the adjustment plan write the observations and adjustments
// the row calls for into the C195 manager, unless the document is a zeroed cancelled one.
// Per line: InicializaVariaveis, the setters, SetRegistro, right after the item line was written
// by the item writer handed in (through which the header, item and natures are reached).
//
// Ownership: the managers handed by the Set... calls are borrowed. The plan managers, the company
// query and the general parameters the writer creates are its own and are freed with it.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TDAOFactory;
class TEmpresasMGR;
class TImportacaoItemLancamentoEntSai;
class TOKA_BASE_TPLANOACOESAJUSTEMGR;
class TOKA_BASE_TPLANOACOESCATPadrao;
class TOKA_EMP_TC190PadraoMGR;
class TTPARGERMGR;

class TImportacaoC190Padrao : public TObject {
public:
  explicit TImportacaoC190Padrao(TComponent* prOwner = nullptr);
  ~TImportacaoC190Padrao() override;
  TImportacaoC190Padrao(const TImportacaoC190Padrao&) = delete;
  TImportacaoC190Padrao& operator=(const TImportacaoC190Padrao&) = delete;

  // Positions the manager on the row to edit; false: a new row is appended (incoming: always).
  virtual bool ExisteRegistro();
  virtual void SetRegistro();
  void InicializaVariaveis();

  void SetDAOC190(TOKA_EMP_TC190PadraoMGR* prDAO) { FDAOC190 = prDAO; }
  void SetDaoC195(TDAOFactory* prDAO) { FDaoC195 = prDAO; }
  void SetDAOEmpresaSQL(TEmpresasMGR* prDAO) { FDAOEmpresaSQL = prDAO; }
  void SetImportacaoMovItem(TImportacaoItemLancamentoEntSai* prItem) { FImportacaoMovItem = prItem; }

  void SetCODEMP_Lay(int v) { FCodEmpLay = v; }
  void SetCHAVE_Lay(int v) { FChaveLay = v; }
  void SetORDEM_Lay(int v) { FOrdemLay = v; }
  // The ICMS tax situation as text ("00"): code and text from the CST registry; unknown: unchanged.
  void SetCST(const std::string& prCST);
  void SetCODCSTICMS_Lay(int v) { FCodCSTICMSLay = v; }
  void SetCSTICMS_Lay(const std::string& v) { FCSTICMSLay = v; }
  void SetCODOBS_Lay(int v) { FCodObsLay = v; }
  void SetNOMEOBS_Lay(const std::string& v) { FNomeObsLay = v; }
  void SetVLRBCICMS_Lay(Currency v) { FVlrBCICMSLay = v; }
  void SetALIQICMS_Lay(Currency v) { FAliqICMSLay = v; }
  void SetVLRIPI_Lay(Currency v) { FVlrIPILay = v; }
  void SetVLRREDBC_Lay(Currency v) { FVlrRedBCLay = v; }
  void SetVLROPER_Lay(Currency v) { FVlrOperLay = v; }
  void SetVLRICMS_Lay(Currency v) { FVlrICMSLay = v; }
  void SetVLRICMSST_Lay(Currency v) { FVlrICMSSTLay = v; }
  void SetVLRFCPRETIDO_Lay(Currency v) { FVlrFCPRetidoLay = v; }
  void SetVLRBCICMSST_Lay(Currency v) { FVlrBCICMSSTLay = v; }
  // Accepted, not written.
  void SetAltCodOBS_Lay(int v) { FAltCodObsLay = v; }
  void SetChaveSped(const std::string& v) { FChaveSped = v; }

  // BDCODIGO of the row the last SetRegistro wrote.
  int GetCodigoRegistro() const { return FCodigoRegistro; }
  // The plans of the last company written (nullptr: none for its state / not created yet).
  TOKA_BASE_TPLANOACOESCATPadrao* GetDAOAcoesCAT() const { return FDAOAcoesCAT.get(); }
  TOKA_BASE_TPLANOACOESCATPadrao* GetDAOAcoesAjuste() const;

protected:
  // Whether the writer serves incoming entries (its item writer is the incoming one).
  bool Entrada() const;
  // Numbers the new row of the item: after the item's rows already written when the writer comes
  // back to it after another item.
  void NumeraNovaLinha(bool prOutroItem);
  void PreparaPlanos();
  void AplicaAcoesCAT();
  TDAOFactory* Empresa();

  TOKA_EMP_TC190PadraoMGR* FDAOC190 = nullptr;
  TDAOFactory* FDaoC195 = nullptr;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  TImportacaoItemLancamentoEntSai* FImportacaoMovItem = nullptr;

  int FCodEmpLay = -1, FChaveLay = -1, FOrdemLay = -1, FCodCSTICMSLay = -1, FCodObsLay = -1, FAltCodObsLay = -1;
  std::string FCSTICMSLay = "#", FNomeObsLay = "#", FChaveSped;
  Currency FVlrBCICMSLay, FAliqICMSLay, FVlrIPILay, FVlrRedBCLay, FVlrOperLay, FVlrICMSLay, FVlrICMSSTLay,
      FVlrFCPRetidoLay, FVlrBCICMSSTLay;

  // Running state across lines.
  int FCodigo = -1, FCodigoRegistro = -1;
  int FCodEmpAnterior = -1, FChaveAnterior = -1, FOrdemAnterior = -1;
  int FChaveTroca = 0;
  // The highest running number given under each item line (company, key, order) in this run: a new
  // row never takes a number already used, whatever rows the manager still shows.
  std::map<std::tuple<int, int, int>, int> FUltimoCodigo;

private:
  std::unique_ptr<TEmpresasMGR> FEmpresa;          // own company query
  std::unique_ptr<TTPARGERMGR> FParGer;             // own
  std::unique_ptr<TOKA_BASE_TPLANOACOESCATPadrao> FDAOAcoesCAT;     // own
  std::unique_ptr<TOKA_BASE_TPLANOACOESAJUSTEMGR> FDAOAcoesAjuste;  // own
  int FEmpresaPlanos = -1, FCodPlaCATCarregado = -1, FCodPlaAjusteCarregado = -1;
};

// Incoming entries: every line appends; the running number restarts with each item.
class TImportacaoC190ENT : public TImportacaoC190Padrao {
public:
  using TImportacaoC190Padrao::TImportacaoC190Padrao;
  void SetRegistro() override;
};

// Outgoing entries: the row of the same item, CST code and rate is edited.
class TImportacaoC190SAI : public TImportacaoC190Padrao {
public:
  using TImportacaoC190Padrao::TImportacaoC190Padrao;
  bool ExisteRegistro() override;
};

}  // namespace escrita
