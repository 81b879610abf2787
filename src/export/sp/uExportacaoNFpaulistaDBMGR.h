#pragma once
// The NF Paulista export: for every selected company, the file of its model 1/1A notes of the
// period (NFSPMOD1: the entries it issued itself, then its exits) and that of its model 2
// consumer-sale notes (NFSPMOD2), one register 20 per document with the observation of its first
// item, the documents taken by their summed accounting value. The lines are built by
// uArquivoNFPaulista; this manager selects the documents and their product lines from the database
// and saves the files.

#include <map>
#include <string>
#include <vector>

#include "export/sp/uArquivoNFPaulista.h"
#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"

namespace escrita {

class TExportacaoNFpaulistaDBMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoNFpaulistaDBMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoNFpaulistaDBMGR() override;

  // ("dmKVTConsulta", "tbTExporta", "TEMPRESAS").
  static TExportacaoNFpaulistaDBMGR* CreateMgr(TComponent* prOwner);
  // The base's, then model 1, all documents, no delivery, no file.
  bool Inicializa() override;

  // 0 model 1, 1 model 2, 2 both.
  int Modelo = 0;
  // Which documents by their summed accounting value: 0 above 1000,00, 1 up to 1000,00, other all.
  int ExportarNF = 2;
  // The delivery option of model 2.
  bool PossuiEntrega = false;

  // One file per selected company and model, in the destination folder; "Exportação realizada com
  // sucesso!" (for one company and one model, the file's path) only when every file was saved.
  void Execute() override;

  // The documents of company prEmpresa in the period of the date edits: the entries it issued itself
  // of model 1 (FiltraEntrada), its exits of model prModelo (FiltraSaida: 1 or 2; cancelled ones of
  // model 2 left out), in ascending number, with their product lines.
  std::vector<exportacao::nfpaulista::TDocumento> FiltraEntrada(int prEmpresa);
  std::vector<exportacao::nfpaulista::TDocumento> FiltraSaida(int prEmpresa, int prModelo);
  // The product lines of the entries (prEntradas) or exits of company prEmpresa issued in the
  // period, by document key; only the lines of a product the company registered.
  std::map<int, std::vector<exportacao::nfpaulista::TLinhaProduto>> GetProdutos(int prEmpresa, bool prEntradas);

  // "1", "2" or "1_2" for model index 0, 1 or 2; empty for any other.
  static std::string GetModeloArq(int prModelo);

  // The files saved and those that could not be, by full path; the documents written.
  const std::vector<std::string>& GetArquivosGravados() const { return FArquivosGravados; }
  const std::vector<std::string>& GetArquivosComErro() const { return FArquivosComErro; }
  int GetDocumentos() const { return FDocumentos; }
  // Whether some file of the run had documents but no product line.
  bool GetNotaSemProduto() const { return FNotaSemProduto; }

private:
  void Grava(int prModelo, int prEmpresa, const exportacao::nfpaulista::TArquivo& prArquivo);

  std::vector<std::string> FArquivosGravados, FArquivosComErro;
  int FDocumentos = 0;
  bool FNotaSemProduto = false;
};

}  // namespace escrita
