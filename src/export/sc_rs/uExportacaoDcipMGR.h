#pragma once
// The DCIP of Santa Catarina: for each selected company and the date range, one text file
// "DCIP" + company in four digits + ".TXT" with the company's credit occurrences (records 040 to 150)
// and the presumed credits of its incoming entries (records 120/130 before 2018, 160/170 from then),
// closed by record 900 with the file's line count, then zipped under the same name with ".zip". A
// company without rows writes no file ("Arquivo vazio").

#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TInconsistencias_KVT;
class TSQLMGR;

class TExportacaoDcipMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoDcipMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoDcipMGR() override;

  // ("dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, "")
  static TExportacaoDcipMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;

  // The caller's findings (handed): negative amounts and credit rows left out, with their reason.
  void SetInconsistencia(TInconsistencias_KVT* prLista);

  // The whole export; never raises (a failure ends the run with its message).
  void Execute() override;

  void OnGetDados_DeleteCascadeManual(std::string& prTabela, std::string& prCondicaoWhere);

  // The zip files written, the messages shown, whether the user cancelled and whether a failure ended
  // the run or left a company's file unzipped.
  const std::vector<std::string>& GetArquivosGravados() const { return FArquivosGravados; }
  const std::vector<std::string>& GetMensagens() const { return FMensagens; }
  bool GetCancelado() const { return FCancelado; }
  bool GetFalhou() const { return FFalhou; }

  // The lines of company prCodEmp's file, from the two queries (run by Execute or by the caller).
  std::vector<std::string> LinhasEmpresa(int prCodEmp, const std::string& prIE);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  void SetDadosDaoOco();
  void SetDadosDaoMov();
  void SetTotais(std::vector<std::string>& prLinhas, int prRef);
  std::string Valor(Currency prValor, size_t prTamanho, const std::string& prOnde);
  void Mensagem(const std::string& prTexto);

  TInconsistencias_KVT* FInconsistencia = nullptr;  // handed
  TSQLMGR* FDaoExportacaoOco = nullptr;              // owned while the run lasts
  TSQLMGR* FDaoExportacaoMov = nullptr;              // owned while the run lasts
  int FCodEmpAtual = 0;
  std::string FPrefixo;
  Currency FTotal040, FTotal060, FTotal080, FTotal100, FTotal140;
  std::vector<std::string> FArquivosGravados, FMensagens;
  bool FCancelado = false, FFalhou = false;
};

}  // namespace escrita
