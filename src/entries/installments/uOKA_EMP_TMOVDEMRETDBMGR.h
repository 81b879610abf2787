#pragma once
// Withholdings of other-document entries (OKA_EMP_TMOVDEMRET): what the other-document variant
// adds to the withholding base (revenue codes of each withheld tax, nature of the withholding, INSS
// deductions) and the filling of its screen from the company's withholding parameters.

#include <memory>
#include <string>

#include "core/uClasses_YK.h"
#include "entries/installments/uRetencaoPadraoDAODBMGR.h"

namespace escrita {

class TOKA_EMP_TMOVDEMRET : public TRetencaoPadraoDAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVDEMRET, TRetencaoPadraoDAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoPadraoDAOMGR)

  // Revenue codes and nature of the withholding: variant setters (Null stays Null), integer getters
  // (0 for Null).
  KVT_COLUNA_NOMES(INTEGER, GetCODRECPIS, SetCODRECPISInt, "BDCODRECPIS")
  void SetCODRECPIS(const Variant& v) { FieldByName("BDCODRECPIS").SetAsVariant(v); }
  KVT_COLUNA_NOMES(INTEGER, GetCODRECCOFINS, SetCODRECCOFINSInt, "BDCODRECCOFINS")
  void SetCODRECCOFINS(const Variant& v) { FieldByName("BDCODRECCOFINS").SetAsVariant(v); }
  KVT_COLUNA_NOMES(INTEGER, GetCODRECCSOCIAL, SetCODRECCSOCIALInt, "BDCODRECCSOCIAL")
  void SetCODRECCSOCIAL(const Variant& v) { FieldByName("BDCODRECCSOCIAL").SetAsVariant(v); }
  KVT_COLUNA_NOMES(INTEGER, GetCODRECIR, SetCODRECIRInt, "BDCODRECIR")
  void SetCODRECIR(const Variant& v) { FieldByName("BDCODRECIR").SetAsVariant(v); }
  KVT_COLUNA_NOMES(INTEGER, GetCODIND_NAT_RET, SetCODIND_NAT_RETInt, "BDCODIND_NAT_RET")
  void SetCODIND_NAT_RET(const Variant& v) { FieldByName("BDCODIND_NAT_RET").SetAsVariant(v); }
  KVT_COLUNA_CURRENCY(SUBEMPREI)
  KVT_COLUNA_CURRENCY(MATERIAIS)
  KVT_COLUNA_NOMES(INTEGER, GetTipoNatRec, SetTipoNatRec, "BDTIPONATREC")
  KVT_COLUNA_NOMES(INTEGER, GetNatRend, SetNatRend, "BDNATRENDIRRF")
};

class TOKA_EMP_TMOVDEMRETMGR : public TOKA_EMP_TMOVDEMRET {
  KVT_CLASS(TOKA_EMP_TMOVDEMRETMGR, TOKA_EMP_TMOVDEMRET)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDEMRET)
  ~TOKA_EMP_TMOVDEMRETMGR() override;

  // Table OKA_EMP_TMOVDEMRET, dataset "TBOKA_EMP_TMOVDEMRET"; tpIntegracao with prIntegracao (then
  // opened on the empty structure with the two texts of the nature of the withholding), else tpTable.
  static TOKA_EMP_TMOVDEMRETMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  bool Inicializa() override;
  // Screen -> row: the base's values, then the revenue codes, the nature of the withholding (Null when
  // empty), withheld ISS and IR.
  void SetDados() override;
  // Row -> screen: the base's values, then codes and natures of income, stored or proposed from the
  // company's parameters (Algorithms of the screen).
  void CarregarDados() override;

  // Reads the company's withholding parameters for the company edit and the month of the
  // operation-date edit.
  void SetConfRetencao();
  const TObjConfIntRetencao* GetConfRetencao() const { return FConfRetencao.get(); }

  void SetCODRECPISMGR(TCustomEdit* e) { FCODRECPISMGR = e; }
  void SetCODRECCOFINSMGR(TCustomEdit* e) { FCODRECCOFINSMGR = e; }
  void SetCODRECCSOCIALMGR(TCustomEdit* e) { FCODRECCSOCIALMGR = e; }
  void SetCODRECIRMGR(TCustomEdit* e) { FCODRECIRMGR = e; }
  void SetCODIND_NAT_RETMGR(TCustomEdit* e) { FCODIND_NAT_RETMGR = e; }
  TCustomEdit* GetCODRECPISMGR() const { return FCODRECPISMGR; }
  TCustomEdit* GetCODRECCOFINSMGR() const { return FCODRECCOFINSMGR; }
  TCustomEdit* GetCODRECCSOCIALMGR() const { return FCODRECCSOCIALMGR; }
  TCustomEdit* GetCODRECIRMGR() const { return FCODRECIRMGR; }
  TCustomEdit* GetCODIND_NAT_RETMGR() const { return FCODIND_NAT_RETMGR; }
  void SetEditDT_OPER(TCustomEdit* e) { FEditDT_OPER = e; }

  // Whether the participant of the owner screen's edit "EdCodTER" is a legal person (14 digits).
  bool GetTercPJ();

private:
  // The text of the owner screen's edit of that name ("" when there is none).
  std::string TextoEditDono(const char* prNome) const;

  TCustomEdit* FCODRECPISMGR = nullptr;
  TCustomEdit* FCODRECCOFINSMGR = nullptr;
  TCustomEdit* FCODRECCSOCIALMGR = nullptr;
  TCustomEdit* FCODRECIRMGR = nullptr;
  TCustomEdit* FCODIND_NAT_RETMGR = nullptr;
  TCustomEdit* FEditDT_OPER = nullptr;
  std::unique_ptr<TObjConfIntRetencao> FConfRetencao;
};

}  // namespace escrita
