#pragma once
// Export manager base of the exporters and SQL reports that work by company and date range:
// the screen's initial and final date edits, the produced file name, the reference being
// processed and the compression of the produced file into a zip file.

#include <string>

#include "platform/kvt/controles/Integracao_Padrao_KVT.h"

namespace escrita {

class TEdit_Date_Padrao_KVT;
class TEdit_Codigo_Search_KVT;

class TIntegracao_Empresa_DataIniFim_DBMGR : public TIntegracao_Empresa_Padrao_KVT_MGR {
  KVT_CLASS(TIntegracao_Empresa_DataIniFim_DBMGR, TIntegracao_Empresa_Padrao_KVT_MGR)

public:
  using TIntegracao_Empresa_Padrao_KVT_MGR::TIntegracao_Empresa_Padrao_KVT_MGR;
  ~TIntegracao_Empresa_DataIniFim_DBMGR() override;

  // ("dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, "")
  static TIntegracao_Empresa_DataIniFim_DBMGR* CreateMgr(TComponent* prOwner);

  // The base's, then no date edits and reference 0.
  bool Inicializa() override;

  // The screen's date edits (handed, forgotten when freed).
  void SetDataIni(TEdit_Date_Padrao_KVT* prEdit);
  void SetDataFim(TEdit_Date_Padrao_KVT* prEdit);
  TEdit_Date_Padrao_KVT* GetDataIni() const { return FDataIni; }
  TEdit_Date_Padrao_KVT* GetDataFim() const { return FDataFim; }

  // Writes the codes selected in the company edit into TMP_EMPRESAS_SELECT (private to the
  // connection), replacing what the table held; nothing selected leaves it empty.
  void GravaEmpresasTabelaTemporaria();
  // The same for any company edit (the reports that take one).
  static void GravaEmpresasTabelaTemporaria(const TEdit_Codigo_Search_KVT* prCodEmp);

  // The destination folder's text with its final separator (added when missing), then prNome: a
  // folder typed with or without the separator gives the same names. Empty folder: prNome alone.
  std::string CaminhoDestino(const std::string& prNome) const;

  // The name of the file produced.
  std::string FileName;
  // The reference (YYYYMM) being processed.
  int RefAtu = 0;

  // Compresses prArquivo into a zip file named after prZip (or after prArquivo when prZip is
  // empty) with its extension replaced by ".zip"; an existing zip of that name is replaced.
  // The file is deleted, when prApagar asks for it, only after the zip was written and closed:
  // when the compression fails the file stays. Raises "Erro ao apagar " + zip name when an
  // existing zip cannot be removed, and the library's reason when the zip cannot be written.
  // Returns the zip name.
  std::string CompactaArquivo(const std::string& prArquivo, bool prApagar, const std::string& prZip = std::string());

  // The zip name CompactaArquivo writes for prArquivo and prZip.
  static std::string NomeZip(const std::string& prArquivo, const std::string& prZip);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TEdit_Date_Padrao_KVT* FDataIni = nullptr;  // handed
  TEdit_Date_Padrao_KVT* FDataFim = nullptr;  // handed
};

}  // namespace escrita
