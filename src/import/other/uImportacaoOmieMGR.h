#pragma once
// TImportacaoOmieMGR: the documents a company keeps in its outside ERP, brought in through the
// document-capture service, which reaches the ERP with the company's access key and password. Three
// ways, by Processo:
// - 0 scheduling: asks the service to start its search process for the company and a document
//   type (codes 39 CF-e, 37 SPED, 40 NFS-e, 52 installments; any other type asks nothing);
// - 1 integration: runs the module's importer of the type with the capture flag set;
// - otherwise download and import: the service writes one file per company and month (kinds NFe,
//   NFCe, CFe, CTe, Sped; other types download nothing) into a folder of the run, under
//   <temporary root>/Omie; each file is handed to the importer the caller gives, its review is
//   opened, and the run's folder alone is removed, whatever happened.
// The credentials are read only when the company's flag is on, and go to the service only.

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/kvt/dao/Importacao_Empresa_DataIniFim_MGR.h"

namespace escrita {

class TMetodosPulvoKVTServiceClient;
struct TConfPulvoKVT;

// The importer of the downloaded files: it receives each file's lines (staging them, after the
// first file, beside those of the earlier ones) and then opens its review.
class IImportacaoArquivoOmie {
public:
  virtual ~IImportacaoArquivoOmie() = default;
  virtual void SetCriaNodos(bool prCria) = 0;
  virtual void SetStatus(TfrStatusProcesso* prStatus) = 0;
  virtual void SetListaArquivos(const std::vector<std::string>& prLinhas, const std::string& prArquivo) = 0;
  virtual void IniciaProcesso() = 0;
  virtual bool ExisteRegistroParaImportar() = 0;
  // The review, through the host's screen handler (it returns when the review is done).
  virtual void ChamaProcessoTreeView() = 0;
};

class TImportacaoOmieMGR : public TImportacao_Empresa_DataIniFim_MGR {
  KVT_CLASS(TImportacaoOmieMGR, TImportacao_Empresa_DataIniFim_MGR)

public:
  explicit TImportacaoOmieMGR(TComponent* prOwner);
  ~TImportacaoOmieMGR() override;
  static TImportacaoOmieMGR* CreateMgr(TComponent* prOwner);

  // Drops the client, the access key and the password.
  bool Inicializa() override;
  // The company's flag: true when it is on and the access key is not empty; the access key and
  // the password are read (and kept) only with the flag on. Nothing is read for a code of 0 or less.
  bool CarregaConfigOmie(int prCodEmp);
  void Execute() override;

  void SetProcesso(int prValor) { FProcesso = prValor; }
  int GetProcesso() const { return FProcesso; }
  void SetTipoImportacao(TTipoDocumentoXML prValor) { FTipoImportacao = prValor; }
  TTipoDocumentoXML GetTipoImportacao() const { return FTipoImportacao; }
  // The importer of the downloaded files (borrowed).
  void SetImportacao(IImportacaoArquivoOmie* prValor) { FImportacao = prValor; }
  void SetCodAcesso(const std::string& prValor) { FCodAcesso = prValor; }
  void SetSenha(const std::string& prValor) { FSenha = prValor; }

  void RealizaAgendamento(TTipoDocumentoXML prTipo);
  void RealizaIntegracao(TTipoDocumentoXML prTipo);
  void RealizaImportacao();
  // Downloads one month (yyyymm) of the company into prCaminho; false when it was not written.
  bool SalvaArquivoOmie(int prCodEmp, int prReferencia, const std::string& prCaminho, bool prNovaConexao);
  // The file of a company's month in the run's folder ("" for a type without a download kind).
  std::string GetArquivoImportacao(int prCodEmp, int prReferencia) const;
  // 1 for the SPED file, -1 otherwise.
  int GetTipoProcesso() const;
  // Removes the run's folder (only it); true when there is none left.
  bool ApagaArquivos();

  // The run's folder ("" before a download and after its removal).
  const std::string& GetDiretorio() const { return FDiretorio; }
  // Months asked of the service in the last run, and those whose file was written.
  int GetMesesPedidos() const { return FMesesPedidos; }
  int GetMesesBaixados() const { return FMesesBaixados; }
  // The run stopped by Ctrl-C or by the status frame before its end.
  bool GetInterrompido() const { return FInterrompido; }
  // The kind of a type's download file ("" when the type has none).
  static std::string TipoArquivo(TTipoDocumentoXML prTipo);
  // The scheduling code of a type (-1 when the type has none).
  static int CodigoAgendamento(TTipoDocumentoXML prTipo);

private:
  void LiberaCliente();
  // The folder of the run under the temporary root (made now).
  std::string CriaDiretorio();

  int FProcesso = 2;
  TTipoDocumentoXML FTipoImportacao = tdNFe;
  std::string FDiretorio;
  std::unique_ptr<TMetodosPulvoKVTServiceClient> fMetodosPulvoKVT;
  std::unique_ptr<TConfPulvoKVT> fConexao;
  IImportacaoArquivoOmie* FImportacao = nullptr;
  std::string FCodAcesso;
  std::string FSenha;
  int FMesesPedidos = 0, FMesesBaixados = 0;
  bool FInterrompido = false;
};

}  // namespace escrita
