#pragma once
// The NF Gaúcha of Rio Grande do Sul: for each selected company of the state and each month of the
// range, the file "NFGAUCHA_" + company + "_" + MMYYYY + ".txt" whose lines the database procedure
// SP_EXPORTA_NF_GAUCHA produces (CR LF after every line).

#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"

namespace escrita {

class TCheckBox;
class TExternalFile;

class TExportacaoNFGauchaDBMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoNFGauchaDBMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoNFGauchaDBMGR() override;

  // ("dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, "")
  static TExportacaoNFGauchaDBMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  // The screen's rectification box (handed).
  void SetCkRetificadora(TCheckBox* prCaixa);

  // The whole export. A failure of the procedure or of a save raises; files of earlier months stay.
  void Execute() override;

  // The files written, in order; the closing message shown; the procedure calls made.
  const std::vector<std::string>& GetArquivosGravados() const { return FArquivosGravados; }
  const std::string& GetMensagem() const { return FMensagem; }
  const std::vector<std::string>& GetChamadas() const { return FChamadas; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  virtual TExternalFile* CriaExternalFile();

private:
  TCheckBox* FCkRetificadora = nullptr;  // handed
  std::vector<std::string> FArquivosGravados, FChamadas;
  std::string FMensagem;
};

}  // namespace escrita
