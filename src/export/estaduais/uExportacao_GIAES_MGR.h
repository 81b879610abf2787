#pragma once
// The GIA-ES file (the state's DIEF load file), one per company, reference and assessment type,
// "DIEF_" + the company code + "_" + the reference + ".TXT": register 1, then registers 2, 3 and 4 from
// the worksheet's quadros "01.01"/"02.01", "03.01" and "04.01", one register 5 per nature group,
// registers F and N when they apply and the closing register D with the counts of the file's own
// registers. Fixed positions (a missing item keeps its place, in zeros or blanks), Windows-1252,
// CR LF, written whole or not at all.

#include <functional>
#include <string>
#include <vector>

#include "export/uIntegracao_Padrao_ICMS_MGR.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TExportacao_GIAES_MGR : public TIntegracao_Padrao_ICMS_MGR {
  KVT_CLASS(TExportacao_GIAES_MGR, TIntegracao_Padrao_ICMS_MGR)

public:
  using TIntegracao_Padrao_ICMS_MGR::TIntegracao_Padrao_ICMS_MGR;

  // ("dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "")
  static TExportacao_GIAES_MGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;

  void SetCaminho(const std::string& prCaminho) { FCaminho = prCaminho; }
  void SetListEmpresasExpBlocoP(const std::vector<std::string>& prEmpresas) { FEmpresas = prEmpresas; }
  // The assessment type whose worksheets are written (the selector's item index).
  void SetTipoApuracao(int prTipo) { FTipoApuracao = prTipo; }
  void SetRetificadora(bool prRetificadora) { FRetificadora = prRetificadora; }
  void SetCancelado(std::function<bool()> prCancelado) { FCancelado = std::move(prCancelado); }

  // Exportar, then "Arquivo exportado com sucesso!" or "Não há informações à serem exportadas!".
  void Execute();
  // One file per company of the list and reference with a monthly worksheet of the assessment type;
  // otherwise, or with an amount that cannot be written, no file and one line in Recusas(). The task
  // of each company with a file is reported once. Answers whether a file was saved.
  bool Exportar();

  const std::vector<std::string>& Arquivos() const { return FArquivos; }
  const std::vector<std::string>& Recusas() const { return FRecusas; }

  static std::string NomeArquivo(int prEmpresa, int prReferencia);
  // An amount in prTamanho digits of hundredths; raises with prCampo named when it is negative or does
  // not fit.
  static std::string GetValor(Currency prValor, int prTamanho, const std::string& prCampo);
  // The declaration kind of register 2: "1" on time, "3" late ("2" and "4" when rectifying); on time
  // when the month of prAtual is at most the one after the reference's (years counted).
  static std::string TipoDeclaracao(int prReferencia, int prAtual, bool prRetificadora);

private:
  std::vector<std::string> Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa);

  std::string FCaminho;
  std::vector<std::string> FEmpresas;
  int FTipoApuracao = 0;
  bool FRetificadora = false;
  std::function<bool()> FCancelado;
  std::vector<std::string> FArquivos;
  std::vector<std::string> FRecusas;
};

}  // namespace escrita
