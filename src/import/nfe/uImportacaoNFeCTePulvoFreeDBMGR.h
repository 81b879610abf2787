#pragma once
// TImportacaoNFeCTePulvoFreeMGR: the document-capture service run of a host screen. For every
// selected company and every chosen model (NF-e, CT-e, NFC-e, CF-e) it runs, in a fixed order, the
// ticked steps: ask the service to collect keys, to return a key search, to download the XMLs of
// its keys; list the keys it holds (into Chaves); hand it the keys of Chaves; import the XMLs it
// left in the company's folder (FolderXML); ask it to check cancellations. What the run did is
// reported at the end as informative items of the run's inconsistency list; the closing message
// says success only when a company was processed and no step failed, otherwise it names the
// steps that failed.

#include <string>
#include <vector>

#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/kvt/dao/Importacao_Empresa_DataIniFim_MGR.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TEditData;
class TInconsistencias_KVT;
class TMetodosPulvoKVTServiceClient;

class TImportacaoNFeCTePulvoFreeMGR : public TImportacao_Empresa_DataIniFim_MGR {
  KVT_CLASS(TImportacaoNFeCTePulvoFreeMGR, TImportacao_Empresa_DataIniFim_MGR)

public:
  explicit TImportacaoNFeCTePulvoFreeMGR(TComponent* prOwner);
  ~TImportacaoNFeCTePulvoFreeMGR() override;
  static TImportacaoNFeCTePulvoFreeMGR* CreateMgr(TComponent* prOwner);

  void Execute() override;

  // The steps, in the order of Processos.
  static constexpr int cQtdProcessos = 7;

  // The folder where the service leaves the XMLs of a company and model: the setting
  // ESCRITA_PULVO_PASTA (else the data folder's "PulvoKVT"), then the company code, then "NFe",
  // "CTe", "NFCe" or "CFe".
  static std::string PastaXML(int prCodEmp, TTipoDocumentoXML prModelo);
  // The service's id of the document a file of that folder holds: the service names each file by
  // it, alone or followed by "_" or "-" and more text ("4711.xml", "4711_CTe3524….xml"); 0 when
  // the name does not begin so (at most nine digits, above 0: an access key is no id).
  static int IDPulvoArquivo(const std::string& prNomeArquivo);

  void SetModelo(TTipoDocumentoXML prValor) { FModelo = prValor; }
  TTipoDocumentoXML GetModelo() const { return FModelo; }
  // Each entry "0" NF-e, "1" CT-e, "2" NFC-e, "3" CF-e.
  void SetModelos(std::vector<std::string> prValor) { FModelos = std::move(prValor); }
  // Seven entries "True"/"False".
  void SetProcessos(std::vector<std::string> prValor) { FProcessos = std::move(prValor); }
  // The key list of the screen (borrowed): filled by step 3, read and emptied by step 4.
  void SetChaves(std::vector<std::string>* prValor) { FChaves = prValor; }
  void SetProcesso(int prValor) { FProcesso = prValor; }
  void SetNrProcessos(int prValor) { FNrProcessos = prValor; }
  // A second list of the host (borrowed), emptied at the start of the run.
  void SetInconsistencia(TInconsistencias_KVT* prValor) { FInconsistencia = prValor; }
  // The company edit (its selection is the run's companies) and the period edits (borrowed).
  void SetEditCodEmp(TEdit_Codigo_Search_KVT* prEdit) { FEditCodEmp = prEdit; }
  void SetEditDataIni(TEditData* prEdit) { FEditDataIni = prEdit; }
  void SetEditDataFim(TEditData* prEdit) { FEditDataFim = prEdit; }

  // The closing message of the last run ("" when none was shown).
  const std::string& GetMensagemFinal() const { return FMensagemFinal; }

private:
  struct TEmpresaPulvo {
    int Codigo = 0;
    std::string Nome, CNPJ, IE;
  };
  std::vector<TEmpresaPulvo> EmpresasSelecionadas();
  bool Marcado(int prProcesso) const;
  // Runs the ticked steps of the current model; false when the run must end at once.
  bool ExecutaProcessos(const TEmpresaPulvo& prEmpresa);
  // A step that asks the service: status line, report line, the request on a fresh client.
  void ExecutaServico(int prProcesso, const TEmpresaPulvo& prEmpresa, int prCodigoProcesso);
  bool BuscaChaves(const TEmpresaPulvo& prEmpresa);
  void InformaChaves(const TEmpresaPulvo& prEmpresa);
  void ImportaXMLs(const TEmpresaPulvo& prEmpresa);
  void StatusProcesso(int prProcesso);
  void Falhou(int prProcesso, const TEmpresaPulvo& prEmpresa);
  std::string NomeModelo() const;

  TTipoDocumentoXML FModelo = tdNFe;
  std::vector<std::string> FModelos;
  std::vector<std::string> FProcessos;
  std::vector<std::string>* FChaves = nullptr;
  int FProcesso = 0;
  int FNrProcessos = 0;
  TInconsistencias_KVT* FInconsistencia = nullptr;
  TEdit_Codigo_Search_KVT* FEditCodEmp = nullptr;
  TEditData* FEditDataIni = nullptr;
  TEditData* FEditDataFim = nullptr;

  // The run.
  int FCodigoProcesso = -1;
  std::string FEmpresaRelatorio;
  std::vector<std::string> FRelatorio;
  std::vector<std::string> FFalhas;
  std::string FMensagemFinal;
};

}  // namespace escrita
