#pragma once
// The DIME file of Santa Catarina: the export manager that hands the framework's export generator
// the worksheets' rows, the file name and the value functions the layout reads, and the
// pre-validation of the file by the state's web service.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "export/uIntegracao_Padrao_ICMS_MGR.h"
#include "platform/kvt/dao/GeradorExportacao_KVT.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TSQLMGR;

// ---- pre-validation ----------------------------------------------------------------------------

// An error the validator reports: the line of the file and its text.
struct TErrosDime {
  int FLinha = 0;
  std::string FMensagem;
};

class TValidaDime {
public:
  // What the validation of a file without errors shows.
  static constexpr const char* cSemErros = "Não foram encontrados erros na pré-validação do arquivo da Dime!";
  // The validator's base address (a setting: ESCRITA_DIME_VALIDADOR, else the state's service);
  // https only, its certificate verified.
  static std::string EnderecoBase();
  static void SetEnderecoBase(const std::string& prEndereco);
  // The SOAP 1.2 envelope of ValidarDime with the file's lines (each followed by CR LF) as the
  // escaped text of pDime and an empty pUsuario.
  static std::string Envelope(const std::vector<std::string>& prLinhas);
  // One request; the errors of an answer whose Status is "Erro", in order (none otherwise). A failed
  // request, or an answer without its XML declaration or envelope, raises.
  static std::vector<TErrosDime> fRetornaResultadoValidacaoDIME(const std::vector<std::string>& prLinhas);
  // The lines of the inconsistency list of a validation: "Linha n: text" per error, or the
  // connection error; empty when the file had no errors.
  static std::vector<std::string> Valida(const std::vector<std::string>& prLinhas);
};

// ---- export manager ----------------------------------------------------------------------------

enum TTipoMovimentacao : int { tmgSemMovSemSaldo, tmgSemMovComSaldo, tmgComMovimento };

class TExportacao_DIME_MGR : public TIntegracao_Padrao_ICMS_MGR {
  KVT_CLASS(TExportacao_DIME_MGR, TIntegracao_Padrao_ICMS_MGR)

public:
  using TIntegracao_Padrao_ICMS_MGR::TIntegracao_Padrao_ICMS_MGR;
  // ("dmKVTConsulta", "tbTExporta", "TSQL").
  static TExportacao_DIME_MGR* CreateMgr(TComponent* prOwner);

  void SetGeradorExportacao(TGeradorExportacao_KVT* prGerador) { wGeradorExportacao = prGerador; }
  void SetEmpresa(int prEmpresa) { FEmpresa = prEmpresa; }
  // Pre-validate the file once written.
  void SetValidar(bool prValidar) { FValidar = prValidar; }
  // "DIMESC_" + company (six digits) + "_" + initial reference + ".TXT".
  static std::string NomeArquivo(int prEmpresa, int prReferencia);

  // Reads the export rows of the company and references (OKA_SP_EXP_DIME), the generated headers and
  // the configurations, names the file and runs the generator; raises "Leiaute da DIME
  // indisponível" without a layout. Then, on request, the pre-validation. True when the file was
  // written.
  bool Exportar();
  const std::vector<std::string>& GetErrosValidacao() const { return FErrosValidacao; }

  // ---- value functions of the layout ----
  double GetCampoGia(int prEmpresa, int prReferencia, int prTipo, int prItem) const;
  double GetCampoQuadro11(int prEmpresa, int prReferencia, int prItem) const;
  std::string GetCreditosPresumidos(int prEmpresa, int prReferencia) const;
  std::string GetHaMovimento(int prEmpresa, int prReferencia);
  TTipoMovimentacao GetTipoMovimentacao() const { return FTipoMovimentacao; }
  std::string GetTransferenciaCredito(int prEmpresa, int prReferencia);
  bool GetValoresQuadro12(int prEmpresa, int prReferencia) const;
  std::string GetNumeroFuncionarios(int prEmpresa, int prReferencia) const;
  int GetCodContador(int prEmpresa, int prReferencia) const;
  int GetTipoDeclaracaoDime(int prEmpresa, int prReferencia) const;
  int GetCodRegApuracao(int prConfiguracao) const;
  int GetRegApuracao(int prConfiguracao) const;

  // Loads the rows the value functions read (done by Execute; tests call it alone).
  void CarregaDados();

private:
  struct TLinhaExp {
    int Tipo = 0, Item = 0;
    double Valor = 0.0;
  };
  struct TCabecalho {
    int Trabalhadores = 0, TipoDeclaracao = -1, Contador = 0;
  };
  TGeradorExportacao_KVT* wGeradorExportacao = nullptr;  // handed
  int FEmpresa = 0;
  bool FValidar = false;
  TTipoMovimentacao FTipoMovimentacao = tmgSemMovSemSaldo;
  std::vector<std::string> FErrosValidacao;
  // Export rows per company and reference.
  std::map<std::pair<int, int>, std::vector<TLinhaExp>> FLinhas;
  std::map<std::pair<int, int>, TCabecalho> FCabecalhos;
  std::map<int, std::pair<int, int>> FConfiguracoes;  // plan -> (regime, export code)
};

}  // namespace escrita
