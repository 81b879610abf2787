#pragma once
// The DIMOB declaration files: for each selected company, one text file of the year of the start
// date, whose lines the database procedure SP_EXPORTA_DIMOB gives from the declaration options of
// the screen.

#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"

namespace escrita {

class TCheckBox;
class TComboBox;
class TCustomEdit;
class TEdit_Date_Padrao_KVT;
class TExternalFile;

class TExportacaoDimobMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoDimobMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoDimobMGR() override;

  // ("dmYKEmpresaConsulta", "TBOKA_INT_TDACON", "OKA_INT_TDACON", 0, tpTable, "")
  static TExportacaoDimobMGR* CreateMgr(TComponent* prOwner);

  // The screen's option controls (handed, forgotten when freed): the declaration rectifies one
  // delivered, with that one's receipt; a special situation, its event date (may be empty) and
  // kind (the combo's item); the consolidate and instalment-settlement options.
  void SetDeclRetif(TCheckBox* prControle);
  void SetNumRecibo(TCustomEdit* prControle);
  void SetSituacaoEspecial(TCheckBox* prControle);
  void SetDataEvento(TEdit_Date_Padrao_KVT* prControle);
  void SetSituacaoEvento(TComboBox* prControle);
  void SetConsolidar(TCheckBox* prControle);
  void SetExpBaixPar(TCheckBox* prControle);

  // The folder of the screen + "DIMOB_" + the current company's code filled with zeros to six
  // digits + "_" + the start date's year + prExtensao.
  std::string GetNomeArquivo(const std::string& prExtensao) const;
  // The selection of the procedure's lines for the current company.
  std::string GetSQLDimob() const;

  // One file per selected company, in the selection's order, then "Exportação realizada com
  // sucesso!". An error ends the run with it (the companies already written keep their files; the
  // company at fault gets none).
  void Execute() override;

  const std::vector<std::string>& GetArquivosGravados() const { return FArquivosGravados; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TCheckBox* FDeclRetif = nullptr;             // handed
  TCustomEdit* FNumRecibo = nullptr;           // handed
  TCheckBox* FSituacaoEspecial = nullptr;      // handed
  TEdit_Date_Padrao_KVT* FDataEvento = nullptr;  // handed
  TComboBox* FSituacaoEvento = nullptr;        // handed
  TCheckBox* FConsolidar = nullptr;            // handed
  TCheckBox* FExpBaixPar = nullptr;            // handed
  int FEmpAtu = 0;
  bool FIRRFOrgaoPublico = false;
  std::vector<std::string> FArquivosGravados;
};

}  // namespace escrita
