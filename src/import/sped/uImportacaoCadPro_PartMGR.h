#pragma once
// TImportacaoCadPro_PartMGR: the correspondence between the company's product codes and the codes
// its suppliers use, read from a pipe-separated file (|x|company CNPJ|company's product code|
// supplier CNPJ/CPF|supplier IE|supplier name|supplier's product code|description|), one link a
// line, staged in the session of TCADPRO_PART and confirmed in the import review
// ("TfrImportacaoSpedTreeView"). The file must be of the selected company: a line of another company
// stops the reading and discards what the run staged. A line repeated, of a product or supplier
// the registries do not hold, or whose link is already stored is reported and skipped, so that the
// confirmation never meets a row it cannot store.

#include <string>

#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"

namespace escrita {

class TCadPro_PartMGR;
class TImportacaoCadPro_Part;

class TImportacaoCadPro_PartMGR : public TImportacao_EmpresaDataIniFim_Torvane_MGR {
  KVT_CLASS(TImportacaoCadPro_PartMGR, TImportacao_EmpresaDataIniFim_Torvane_MGR)

public:
  using TImportacao_EmpresaDataIniFim_Torvane_MGR::TImportacao_EmpresaDataIniFim_Torvane_MGR;
  ~TImportacaoCadPro_PartMGR() override;

  static TImportacaoCadPro_PartMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  void Execute() override;
  void CriaDAONodos() override;
  void SetListaSessaoDAO() override;
  // The participant and product keys of the session's rows from the registries.
  void AtualizarDadosTabelasTemporarias() override;
  void ChamaProcessoTreeView() override;
  // Commits the staged rows every packet (always when prForce).
  void CheckWriteCadPro_Part(bool prForce);

  TCadPro_PartMGR* GetTCADPRO_PART() const { return FTCADPRO_PART; }

private:
  void Libera();

  TCadPro_PartMGR* FTCADPRO_PART = nullptr;                  // owned
  TImportacaoCadPro_Part* FImportacaoCadPro_Part = nullptr;  // owned
  int FRCadPro_Part = 0;
};

}  // namespace escrita
