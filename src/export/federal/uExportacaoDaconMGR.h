#pragma once
// The DACON declaration file: one fixed-position text file per company and month of the period
// (header, fichas 01 to 03, the value fichas of the company's configuration, fichas 13-A/23-A, 14/24
// and 30, and the closing record), built from the worksheets generated and stored for the company
// and month, its registration, its responsible partner and its accountant, and the ficha-01 answers
// of the screen or of the company's parameters in force. After each company the answers used are
// stored as its parameters at the period's last month.

#include <map>
#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TCheckBox;
class TConexaoBanco;
class TDadosDaconExp;
class TLOGRADOUROMGR;

// The code (OKA_INT_TDACON.BDCODIGO) of company prEmpresa's ficha-01 answers of month prReferencia:
// its stored row's, else a new one from the answers' sequence (another run storing answers of the
// company meanwhile holds a code of its own).
int CodigoParametrosDacon(TConexaoBanco& prConexao, int prEmpresa, int prReferencia);

class TExportacaoDaconMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoDaconMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoDaconMGR() override;

  // ("dmYKEmpresaConsulta", "TBOKA_INT_TDACON", "OKA_INT_TDACON").
  static TExportacaoDaconMGR* CreateMgr(TComponent* prOwner);
  // The base's, then no settings and no results.
  bool Inicializa() override;

  // The rectifying check box (handed).
  void SetRetificadora(TCheckBox* prCheck) { FRetificadora = prCheck; }
  // The ficha-01 answers of the screen (handed; nullptr: each company takes its parameters in force,
  // or blank answers when it has none).
  void SetDadosDaconExp(TDadosDaconExp* prDados) { FDadosTela = prDados; }

  // Writes the files. "Arquivo(s) exportado(s) com sucesso!" only when the run went to its end and
  // every file was saved; an error stops the run with "Ocorreu um erro ao exportar o arquivo!".
  void Execute() override;

  // Results of the last run.
  const std::vector<std::string>& GetArquivosGravados() const { return FArquivosGravados; }
  const std::vector<std::string>& GetArquivosComErro() const { return FArquivosComErro; }
  // One line per company skipped, with its reason.
  const std::vector<std::string>& GetEmpresasIgnoradas() const { return FIgnoradas; }
  // Notices of the run (negative amounts written without sign, parameters not stored).
  const std::vector<std::string>& GetAvisos() const { return FAvisos; }
  int GetEmpresasExportadas() const { return FExportadas; }
  // The error that stopped the run (empty when none); whether the run was cancelled.
  const std::string& GetFalha() const { return FFalha; }
  bool GetCancelado() const { return FCancelado; }

  // Codes derived from the configuration type.
  static int GetREGIMEAPU(int prTipoConf);
  static int GetAPUCRED(int prTipoConf);
  // An amount as the file writes it: its cents in 14 digits, without sign.
  static std::string Valor(Currency prValor);

private:
  struct TLinhaValor {
    int Quadro = 0, Campo = 0, Item = 0, Periodo = 0;
    Currency V1, V2, V3;
    std::string CodRec, CNPJ;
    bool TemCodRec = false;
  };
  struct TLinha1424 {
    std::string Classificacao;
    int TipoCre = 0, Item = 0;
    Currency Valor;
  };
  struct TLinha1323 {
    std::string Classificacao;
    int TipoCredito = 0, Campo = 0;
    Currency Valor;
  };
  using TChave = std::pair<int, int>;  // company, reference

  void ExportaEmpresa(const std::vector<Variant>& prEmpresa, int prRefIni, int prRefFim);
  void CarregaValores(const std::vector<int>& prEmpresas, int prRefIni, int prRefFim);
  void LoadFicha1(int prCodEmp, int prRefFim, TDadosDaconExp& prDados);
  void PostParamentros(int prCodEmp, int prCodConf, int prRefFim, const TDadosDaconExp& prDados);
  std::string GetHeader(const std::vector<Variant>& prEmpresa) const;
  std::string GetFicha01(const TDadosDaconExp& prDados) const;
  std::string GetFicha02(const std::vector<Variant>& prEmpresa) const;
  std::string GetFicha03(int prCodEmp, int prCodCont);
  void VerificaFichasExportacao(std::vector<std::string>& prLinhas);
  void GetExportaRegistros(std::vector<std::string>& prLinhas, const std::string& prFicha, int prColunas);
  void GetFicha1323A(std::vector<std::string>& prLinhas, int prFicha);
  void GetFicha1424(std::vector<std::string>& prLinhas, const std::string& prFicha);
  void GetFicha30(std::vector<std::string>& prLinhas);
  std::string GetNomeArquivo(const TDadosDaconExp& prDados) const;
  std::string Montante(Currency prValor, const std::string& prFicha);

  TCheckBox* FRetificadora = nullptr;    // handed
  TDadosDaconExp* FDadosTela = nullptr;  // handed
  TLOGRADOUROMGR* FLogradouro = nullptr;  // owned, made by the first run

  // Working state of a run.
  std::map<TChave, std::map<std::string, std::vector<TLinhaValor>>> FValores;
  std::map<TChave, std::vector<TLinha1424>> F1424;
  std::map<TChave, std::vector<TLinha1323>> F1323;
  std::map<int, int> FTiposConf;  // configuration -> BDTIPOCONFDACON
  class TSociosMGR* FSocios = nullptr;
  class TContadorMGR* FContadores = nullptr;
  class TOKA_INT_TDACONMGR* FParametros = nullptr;
  int FCodEmp = 0, FTipoConf = 0;
  std::string FCNPJ, FNome;
  TDateTime FIni, FFim;
  bool FRetifica = false;

  std::vector<std::string> FArquivosGravados, FArquivosComErro, FIgnoradas, FAvisos;
  std::string FFalha;
  bool FCancelado = false;
  int FExportadas = 0;
};

}  // namespace escrita
