#pragma once
// Manager of the Simples Nacional rows of per-CFOP lines (TOKA_EMP_TREDZSNMGR): loads the
// company's enrolment and configuration by nature once and answers whether a line is
// parametrised; and the writer the imports use for the row of each line they write
// (TImportacaoRedZSimples).

#include <string>

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"
#include "redz/uOKA_EMP_TREDZSNDB.h"

namespace escrita {

class TCustomEdit;
class TEdit_Codigo_Search_KVT;
class TNaturezaOperacaoMGR;
class TOKA_BASE_TNATOPCONFSNMGR;
class TSQLMGR;

class TOKA_EMP_TREDZSNMGR : public TOKA_EMP_TREDZSN {
  KVT_CLASS(TOKA_EMP_TREDZSNMGR, TOKA_EMP_TREDZSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZSN)
  ~TOKA_EMP_TREDZSNMGR() override;

  // OKA_EMP_TREDZSN (its session table with prHugeFileForTpIntegracao, packets of 2000), dataset
  // "TBOKA_EMP_TREDZSN"; import posting with prIntegracao, else in memory numbering BDORDEMSNREDZ.
  static TOKA_EMP_TREDZSNMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                        bool prHugeFileForTpIntegracao = false);

  bool Inicializa() override;
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetIndiceEspecialImportacao() override;  // "BDCODEMP;BDCHAVE;BDORDEMVARCFOP;BDORDEMSNREDZ"
  // The clean-up of an import session removes none of these rows.
  std::string GetDeleteHugeFileForTpIntegracao() override;

  // Loads the company's existing rows (restricted by the program-written prWhere), the natures, the
  // enrolment row and the configurations by nature of its plan for commerce, industry and the
  // annexes from 2018.
  void SetDAOSimplesNacionalExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere = TTextoSQL());
  // Enrolment 1 or 2, commerce or industry, a known nature not marked to stay out.
  bool GetParametrizadoEnqFedSimplesNacional(int prCodEmp, int prCodNat);
  Currency GetTotalVLRBASE();
  void ClickSimplesFormGer(TComponent* prSender, TDAOFactory* prDAOMaster);
  void ShowGridImportacao(TComponent* prSender);
  void Show(TComponent* prSender);

  TCustomEdit* getEditORDEMVARCFOP() const { return FEditORDEMVARCFOP; }
  void setEditORDEMVARCFOP(TCustomEdit* p) { FEditORDEMVARCFOP = p; }
  TCustomEdit* getEditCODNAT() const { return FEditCODNAT; }
  void setEditCODNAT(TCustomEdit* p) { FEditCODNAT = p; }
  TCustomEdit* getEditVLRCONTAB() const { return FEditVLRCONTAB; }
  void setEditVLRCONTAB(TCustomEdit* p) { FEditVLRCONTAB = p; }
  bool GetExcluirDadosAtual() const { return FExcluirDadosAtual; }
  void SetExcluirDadosAtual(bool p) { FExcluirDadosAtual = p; }

  TOKA_EMP_TREDZSNMGR* GetDAORedZSimplesNacionalExistentes() const { return FDAORedZSimplesNacionalExistentes; }
  TNaturezaOperacaoMGR* GetDAONaturezaOperacao() const { return FDAONaturezaOperacao; }
  TOKA_BASE_TNATOPCONFSNMGR* GetDAOConfNatOpeSNExistentes() const { return FDAOConfNatOpeSNExistentes; }
  TSQLMGR* GetDAOEmpresas() const { return FDAOEmpresas; }

private:
  TCustomEdit* FEditORDEMVARCFOP = nullptr;
  TCustomEdit* FEditCODNAT = nullptr;
  TCustomEdit* FEditVLRCONTAB = nullptr;
  bool FExcluirDadosAtual = false;
  TOKA_EMP_TREDZSNMGR* FDAORedZSimplesNacionalExistentes = nullptr;  // owned
  TNaturezaOperacaoMGR* FDAONaturezaOperacao = nullptr;              // of the consultation list
  TOKA_BASE_TNATOPCONFSNMGR* FDAOConfNatOpeSNExistentes = nullptr;   // owned
  TSQLMGR* FDAOEmpresas = nullptr;                                   // owned
};

class TImportacaoRedZSimples : public TObject {
public:
  TImportacaoRedZSimples() = default;
  ~TImportacaoRedZSimples() override { FDAORedZSimplesNacional = nullptr; }

  void SetDAORedZSimplesNacional(TOKA_EMP_TREDZSNMGR* p) { FDAORedZSimplesNacional = p; }
  TOKA_EMP_TREDZSNMGR* GetDAORedZSimplesNacional() const { return FDAORedZSimplesNacional; }
  void SetCodEmpLay(int p) { FCodEmpLay = p; }
  void SetChaveLay(int p) { FChaveLay = p; }
  void SetOrdemVarCFOPLay(int p) { FOrdemVarCFOPLay = p; }
  void SetOrdemSNRedZLay(int p) { FOrdemSNRedZLay = p; }
  void SetCodNatLay(int p) { FCodNatLay = p; }
  void SetBeforeCodNat(int p) { FBeforeCodNat = p; }
  void SetVlrBaseLay(double p) { FVlrBaseLay = p; }

  // Replaces the row of the line (with both flags only when the line's nature changed).
  void SetRegistro(bool prExcluiExistente, bool prAlterGrid);
  // Writes the row from the nature's preponderant configuration, when there is one.
  void SetDadosSN_ConfNatOpe();

private:
  TOKA_EMP_TREDZSNMGR* FDAORedZSimplesNacional = nullptr;
  int FCodEmpLay = 0;
  int FChaveLay = 0;
  int FOrdemVarCFOPLay = 0;
  int FOrdemSNRedZLay = 0;
  int FCodNatLay = 0;
  int FBeforeCodNat = 0;
  double FVlrBaseLay = 0;
};

}  // namespace escrita
