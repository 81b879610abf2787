#pragma once
// Writer of imported other-document entries (register F100): one entry at a time into an F100
// manager created in import mode. The importer calls InicializaVariaveis, sets the values it read
// with the Set..._Lay setters and calls SetRegistro; only the values given are written. The writer
// links the real-estate contract of DIMOB document types, validates the factoring contract
// (BDINCON), queues the header data of automatic installments, posts the row and applies the
// company's automatic cost-centre plan.

#include <map>
#include <string>

#include "import/framework/uImportacaoLancamentoPadrao.h"

namespace escrita {

class TCONTRATO_IMOBILIARIOMGR;
class TOKA_BASE_TCADTIPODEMDOCMGR;
class TOKA_EMP_TCADFACORINGMGR;
class TImportacaoMovCCPadrao;
class TOKA_BASE_TPLANOACOESCCAUTOMGR;
class TfrStatusProcesso;

class TImportacaoDemaisDocumentos : public TImportacaoLancamentoPadrao {
  KVT_CLASS(TImportacaoDemaisDocumentos, TImportacaoLancamentoPadrao)

public:
  // Creates, on prOwner, the contract, document-type and factoring lookups (loaded once), the
  // header list, the cost-centre import writer and the automatic cost-centre plans.
  explicit TImportacaoDemaisDocumentos(TComponent* prOwner);
  ~TImportacaoDemaisDocumentos() override;

  // The import structure of the F100 manager: no rows, the table's columns, the contract number and
  // the work columns of an import.
  static std::string EstruturaImportacao();
  // Hands the manager to write; an empty manager without the import structure is opened with it.
  void SetDAOLancamento(TDAOFactory* prDAO);

  void InicializaVariaveis() override;
  // The manager has the layout company's row with the layout number and participant.
  bool ExisteRegistro() override;
  void SetRegistro(bool prSegundaPassada, bool prEditar) override;

  // ---- layout values --------------------------------------------------------------------------
  void SetCODCSTPIS_Lay(int v) { FCODCSTPIS = v; }
  void SetCODCSTCOF_Lay(int v) { FCODCSTCOF = v; }
  void SetNAT_BC_CRED_Lay(int v) { FNAT_BC_CRED = v; }
  void SetCODPROD_Lay(int v) { FCODPROD = v; }
  void SetIND_OPER_Lay(int v) { FIND_OPER = v; }
  void SetDT_OPER_Lay(TDateTime v) { FDT_OPER = v; }
  void SetVL_OPER_Lay(Currency v) { FVL_OPER = v; }
  void SetVL_BC_PIS_Lay(Currency v) { FVL_BC_PIS = v; }
  void SetALIQ_PIS_Lay(Currency v) { FALIQ_PIS = v; }
  void SetVLR_PIS_Lay(Currency v) { FVLR_PIS = v; }
  void SetVL_BC_COFINS_Lay(Currency v) { FVL_BC_COFINS = v; }
  void SetALIQ_COFINS_Lay(Currency v) { FALIQ_COFINS = v; }
  void SetVLR_COFINS_Lay(Currency v) { FVLR_COFINS = v; }
  void SetDESC_DOC_OPER_Lay(const std::string& v) { FDESC_DOC_OPER = v; }
  void SetCODCENTRO_Lay(int v) { FCODCENTRO = v; }
  void SetCODTPCC_Lay(int v) { FCODTPCC = v; }
  void SetNOMCTA_Lay(const std::string& v) { FNOMCTA = v; }
  void SetCODTIPO_Lay(int v) { FCODTIPO = v; }
  void SetNAOCONTABILIZA_Lay(bool v) { FNAOCONTABILIZA = v; }
  void SetAUTONOMO_Lay(bool v) { FAUTONOMO = v; }
  void SetCONTABAUTOFOLHA_Lay(bool v) { FCONTABAUTOFOLHA = v; }
  void SetDATAPGTO_Lay(TDateTime v) { FDATAPGTO = v; }
  void SetCODTIPODOC_Lay(int v) { FCODTIPODOC = v; }
  void SetDESCCODTIPODOC_Lay(const std::string& v) { FDESCCODTIPODOC = v; }
  void SetNUMDOC_Lay(int v) { FNUMDOC = v; }
  void SetCODNATREC_Lay(int v) { FCODNATREC = v; }
  void SetCODTPLA_Lay(int v) { FCODTPLA = v; }
  void SetCODPLAPADRAO_Lay(int v) { FCODPLAPADRAO = v; }
  void SetCHAVECONT_Lay(const std::string& v) { FNRCONTRATO = v; }
  void SetVLRCOMISSAO_Lay(Currency v) { FVLRCOMISSAO = v; }
  void setTTBRUTOCRED_Lay(Currency v) { FTTBRUTOCRED = v; }
  void setIOF_Lay(Currency v) { FIOF = v; }
  void setTARIFAS_Lay(Currency v) { FTARIFAS = v; }
  void setVLRLIQUIDO_Lay(Currency v) { FVLRLIQUIDO = v; }
  void SetVLR_PIS_RET_Lay(Currency v) { FVLR_PIS_RET = v; }
  void SetVLR_COFINS_RET_Lay(Currency v) { FVLR_COFINS_RET = v; }
  void SetVLR_CSOCIAL_Lay(Currency v) { FVLR_CSOCIAL = v; }
  void SetVLR_ISS_Lay(Currency v) { FVLR_ISS = v; }
  void SetVLR_IR_Lay(Currency v) { FVLR_IR = v; }
  void SetPAGAMENTO_Lay(const std::string& v) { FPAGAMENTO = v; }
  void SetCodProdArq(const std::string& v) { FCodProdArq = v; }
  void SetREFLAN_Lay(int) {}
  // Written directly (properties of the layout).
  std::string DEBITO_Lay = "#";
  std::string CREDITO_Lay = "#";
  int ORDENATVPREV = -1;
  int IND_ORIG_CRED = -1;

  // Flags: skip the factoring validation; no contract messages.
  bool NAOVALIDACONTRATO = false;
  bool NaoImportaContrato = false;
  void SetNAOVALIDACONTRATO(bool v) { NAOVALIDACONTRATO = v; }
  void SetNaoImportaContrato(bool v) { NaoImportaContrato = v; }
  void SetBarraProgressao(TfrStatusProcesso*) {}

  // Lookups and the header list (created by the constructor; a replacement is handed, not owned).
  TCONTRATO_IMOBILIARIOMGR* DAOCONTRATO_IMOBILIARIO() const { return FDAOContrato; }
  TOKA_BASE_TCADTIPODEMDOCMGR* DAOCADTIPODEMDOC() const { return FDAOTipoDoc; }
  TOKA_EMP_TCADFACORINGMGR* DAOCONTRATO_FACTORING() const { return FDAOFactoring; }
  void setDAOCONTRATO_IMOBILIARIO(TCONTRATO_IMOBILIARIOMGR* v) { FDAOContrato = v; }
  void setDAOCADTIPODEMDOC(TOKA_BASE_TCADTIPODEMDOCMGR* v) { FDAOTipoDoc = v; }
  void setDAOCONTRATO_FACTORING(TOKA_EMP_TCADFACORINGMGR* v) { FDAOFactoring = v; }
  TStringListImportacao* SLDadosCabecalho() { return FSLDadosCabecalho; }
  void SetSLDadosCabecalho(TStringListImportacao* v) { FSLDadosCabecalho = v; }

  // Writes the cost-centre lines of the entry from the company's automatic plans (a plan manager is
  // made for the call when none is handed). Nothing without a manager or a cost-centre writer.
  static void AplicaPlanoCCAuto(TComponent* prOwner, TDAOFactory* prDAOLancPadrao,
                                TImportacaoMovCCPadrao* prImportacaoMovCC,
                                TOKA_BASE_TPLANOACOESCCAUTOMGR* prDAOPlanoAcoesCCAuto);

protected:
  void SetDadosTerceiros() override;
  // Other documents edit a stored entry only when the caller asks for it.
  bool LancamentoExistente(bool prEditar) override { return prEditar && ExisteRegistro(); }

private:
  void VinculaContrato();
  void ValidaContratoFactoring();
  void AdicionaCabecalho();

  int FCODCSTPIS = -1, FCODCSTCOF = -1, FNAT_BC_CRED = -1, FCODPROD = -1, FIND_OPER = -1;
  TDateTime FDT_OPER, FDATAPGTO;
  Currency FVL_OPER, FVL_BC_PIS, FALIQ_PIS, FVLR_PIS, FVL_BC_COFINS, FALIQ_COFINS, FVLR_COFINS, FVLRCOMISSAO;
  Currency FTTBRUTOCRED, FIOF, FTARIFAS, FVLRLIQUIDO, FVLR_PIS_RET, FVLR_COFINS_RET, FVLR_CSOCIAL, FVLR_ISS, FVLR_IR;
  std::string FDESC_DOC_OPER, FNOMCTA, FDESCCODTIPODOC, FNRCONTRATO, FPAGAMENTO, FCodProdArq;
  int FCODCENTRO = -1, FCODTPCC = -1, FCODTIPO = -1, FCODTIPODOC = -1, FNUMDOC = -1, FCODNATREC = -1, FCODTPLA = -1,
      FCODPLAPADRAO = -1;
  bool FNAOCONTABILIZA = false, FAUTONOMO = false, FCONTABAUTOFOLHA = false;

  // Contract search and factoring state.
  bool FContratoAchado = false;
  int FChaveContrato = -1;
  TDateTime FMelhorEncerramento;
  bool FFactoringAchado = false;
  bool FAgrupar = false;

  TCONTRATO_IMOBILIARIOMGR* FDAOContrato = nullptr;
  TOKA_BASE_TCADTIPODEMDOCMGR* FDAOTipoDoc = nullptr;
  TOKA_EMP_TCADFACORINGMGR* FDAOFactoring = nullptr;
  TStringListImportacao* FSLDadosCabecalho = nullptr;
  TImportacaoMovCCPadrao* FImportacaoMovCC = nullptr;
  TOKA_BASE_TPLANOACOESCCAUTOMGR* FDAOPlanoAcoesCCAuto = nullptr;
  // What the constructor made (freed by the destructor).
  TCONTRATO_IMOBILIARIOMGR* FContratoProprio = nullptr;
  TOKA_BASE_TCADTIPODEMDOCMGR* FTipoDocProprio = nullptr;
  TOKA_EMP_TCADFACORINGMGR* FFactoringProprio = nullptr;
  TStringListImportacao FSLProprio;
  std::map<std::string, int> FParticipantesCNPJ;
  bool FParticipantesCarregados = false;
};

}  // namespace escrita
