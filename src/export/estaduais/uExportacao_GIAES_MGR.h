#pragma once
// The GIA-ES file (the state's DIEF load file), one per company, reference and assessment type,
// "DIEF_" + the company code + "_" + the reference + ".TXT": register 1, then registers 2, 3 and 4 from
// the worksheet's quadros "01.01"/"02.01", "03.01" and "04.01", one register 5 per nature group,
// registers F and N when they apply and the closing register D with the counts of the file's own
// registers. Fixed positions (a missing item keeps its place, in zeros or blanks), Windows-1252,
// CR LF, written whole or not at all.

#include <string>
#include <vector>

#include "export/estaduais/uExportacao_GIA_Padrao_MGR.h"

namespace escrita {

class TExportacao_GIAES_MGR : public TExportacao_GIA_Padrao_MGR {
  KVT_CLASS(TExportacao_GIAES_MGR, TExportacao_GIA_Padrao_MGR)

public:
  using TExportacao_GIA_Padrao_MGR::TExportacao_GIA_Padrao_MGR;

  // ("dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "")
  static TExportacao_GIAES_MGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;

  // The assessment type whose worksheets are written (the selector's item index).
  void SetTipoApuracao(int prTipo) { FTipoApuracao = prTipo; }
  void SetRetificadora(bool prRetificadora) { FRetificadora = prRetificadora; }

  // Exportar, then "Arquivo exportado com sucesso!" or "Não há informações à serem exportadas!".
  void Execute();
  // Exportar (the base's): one file per company of the list and reference with a monthly worksheet
  // of the assessment type; otherwise, or with an amount that cannot be written, no file and one line
  // in Recusas(). The task of each company with a file is reported once.

  static std::string NomeArquivo(int prEmpresa, int prReferencia);
  // The base's GetValor in prTamanho digits (the layout's order of arguments).
  static std::string GetValor(Currency prValor, int prTamanho, const std::string& prCampo) {
    return TExportacao_GIA_Padrao_MGR::GetValor(prValor, prCampo, prTamanho);
  }
  // The declaration kind of register 2: "1" on time, "3" late ("2" and "4" when rectifying); on time
  // when the month of prAtual is at most the one after the reference's (years counted).
  static std::string TipoDeclaracao(int prReferencia, int prAtual, bool prRetificadora);

protected:
  std::string GetNomeArquivo(int prEmpresa, int prReferencia) override { return NomeArquivo(prEmpresa, prReferencia); }
  std::vector<std::string> Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa) override;
  void BaixaTarefa(int prEmpresa, int prReferencia, bool prPrimeiro) override;

private:
  int FTipoApuracao = 0;
  bool FRetificadora = false;
};

}  // namespace escrita
