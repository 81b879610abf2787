#pragma once
// Import of the official adjustment-code and additional-information files of the SPED ICMS/IPI
// tables: each file's lines become one script of "update or insert" statements into the
// registries of ICMS assessment codes (E111), ICMS-ST and differential codes (E220, E311),
// document adjustment codes (C197) and E115 additional-information codes.
//
// The files come from outside. A line whose code is not of a state, of 8 or 10 characters with
// digits as characters 3 and 4, or whose validity is not a start date ddmmyyyy with an end date
// ddmmyyyy not before it (or none), is reported with its reason, file and line number and skipped;
// the file's other lines are imported. Values are quoted with quotes doubled. A file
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
  // Lines written by the last run (a line both of E115 and of a code table counts once).
  int LinhasGravadas() const { return FLinhasGravadas; }
  TObjListaDAOConsulta* GetListaConsulta() const { return FListaConsulta; }

private:
  TObjListaDAOConsulta* FListaConsulta = nullptr;
  std::vector<std::string> FArquivosComErro;
  int FLinhasGravadas = 0;

  // The statement of an adjustment line into prTabela.
  std::string GetAjuste(const std::string& prTabela, int prTamanhoDescricao);
  // Why the current line is refused (empty when it is not): a code of another length than 8 or 10,
  // of no state, whose characters 3 and 4 are not digits, a start date missing or not ddmmyyyy, an
  // end date not ddmmyyyy or before the start.
  std::string MotivoLinhaRecusada() const;
};

}  // namespace escrita
