#pragma once
// Import of the official adjustment-code and additional-information files of the SPED ICMS/IPI
// tables: each file's lines become one script of "update or insert" statements into the
// registries of ICMS assessment codes (E111), ICMS-ST and differential codes (E220, E311),
// document adjustment codes (C197) and E115 additional-information codes.
//
// The files come from outside. A line whose code prefix (characters 3 and 4) is not two digits,
// whose dates are not ddmmyyyy, or whose eight-character code has a third character that is not
// a digit is reported as out of layout and skipped; values are quoted with quotes doubled. A file
// whose script fails is rolled back whole, reported, and named in the final message.

#include <string>
#include <vector>

#include "platform/kvt/dao/Importacao_Padrao_MGR.h"

namespace escrita {

class TCheckBox_Padrao_KVT;
class TObjListaDAOConsulta;

class TImportacaoCodAjustesMGR : public TImportacao_Padrao_MGR {
  KVT_CLASS(TImportacaoCodAjustesMGR, TImportacao_Padrao_MGR)
  using TImportacao_Padrao_MGR::TImportacao_Padrao_MGR;

  // Table "TSQL", dataset "TBSQL", data module "dmKVTConsulta".
  static TImportacaoCodAjustesMGR* CreateMgr(TComponent* prOwner);
  ~TImportacaoCodAjustesMGR() override;

  bool Inicializa() override;
  // The run over the chosen files (FArquivo.FFileList).
  void Execute() override;
  // A fresh consultation list (the previous one freed).
  void CriaDAONodos() override;

  // The statement of the current line (FArrCampos) for OKA_BASE_TTABINFAD52.
  std::string GetE115();

  // Boxes the host sets (handed; nil reads unchecked).
  TCheckBox_Padrao_KVT* C197 = nullptr;
  TCheckBox_Padrao_KVT* E111 = nullptr;
  TCheckBox_Padrao_KVT* E220 = nullptr;
  TCheckBox_Padrao_KVT* E311 = nullptr;
  TCheckBox_Padrao_KVT* E115 = nullptr;
  // 0: a set of files of the SPED fiscal tables (only the adjustment tables are read);
  // 1: files chosen one by one, each a code table.
  int Origem = 0;

  // Files whose script failed in the last run.
  const std::vector<std::string>& ArquivosComErro() const { return FArquivosComErro; }
  TObjListaDAOConsulta* GetListaConsulta() const { return FListaConsulta; }

private:
  TObjListaDAOConsulta* FListaConsulta = nullptr;
  std::vector<std::string> FArquivosComErro;

  // The statement of an adjustment line into prTabela.
  std::string GetAjuste(const std::string& prTabela, int prTamanhoDescricao);
  // The line's fields pass the layout checks (code prefix, dates).
  bool LinhaNoLayout() const;
};

}  // namespace escrita
