#pragma once
// TImportacao_Padrao_MGR: base of the text-file importers. It holds the files chosen by the host
// (FArquivo.FFileList, full paths), the lines of the file being read (FSLArquivo), the fields of
// the current line (FArrCampos, split at "|"), the run's status frame and inconsistency list.
// Descendants override Execute (calling the inherited one first) and CriaDAONodos.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StringList.h"

namespace escrita {

class TfrStatusProcesso;
class TInconsistencias_KVT;

// The fields of a line split at prSeparador. An empty remainder after the last separator gives
// no field ("a|b|" is two fields), so a line that ends with a bar has no empty last field.
std::vector<std::string> SplitCamposLinha(std::string_view prLinha, char prSeparador = '|');
// The same fields into prCampos, whose texts are reused (one line after another allocates nothing once
// the texts are long enough).
void SplitCamposLinhaEm(std::string_view prLinha, std::vector<std::string>& prCampos, char prSeparador = '|');
// The same fields as views of prLinha (valid while its text lives), for a reader that only looks.
void SplitCamposLinhaEm(std::string_view prLinha, std::vector<std::string_view>& prCampos, char prSeparador = '|');

// The files of an import, as the host's file chooser gives them.
struct TArquivoImportacao {
  std::vector<std::string> FFileList;
};

class TImportacao_Padrao_MGR : public TSQLMGR {
  KVT_CLASS(TImportacao_Padrao_MGR, TSQLMGR)

public:
  TImportacao_Padrao_MGR(TComponent* prOwner, const std::string& prDataModule, const std::string& prDataSet,
                         const std::string& prTable, int prTipoBanco, TTypePost prTypePost,
                         const std::string& prOrderField);
  ~TImportacao_Padrao_MGR() override;

  // Clears the run's references (status frame, current fields) and makes the inconsistency list
  // when there is none.
  bool Inicializa() override;
  // The framework's start of a run: the inconsistency list and the current fields emptied.
  virtual void Execute();
  // Prepares the data-access objects of the run (none in the base).
  virtual void CriaDAONodos();

  // Splits the line into FArrCampos.
  void SetArrCampos(const std::string& prLinha);
  // Field prIndex (0-based) of the current line; empty when the line has fewer fields.
  std::string GetCampo(int prIndex) const;

  // The run's status frame: created by SetCriaBarra (owned by prOwner, or by this manager when
  // prOwner is nil), closed and freed by SetFinalizaBarra.
  TfrStatusProcesso* SetCriaBarra(TComponent* prOwner, int prTipo);
  void SetFinalizaBarra();
  TfrStatusProcesso* GetStatus() const { return FStatus; }

  // The run's findings (owned by the manager).
  TInconsistencias_KVT* GetInconsistencias() const { return FInconsistencias; }

  TArquivoImportacao FArquivo;
  TStringList FSLArquivo;
  std::vector<std::string> FArrCampos;

protected:
  TfrStatusProcesso* FStatus = nullptr;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  void Notification(TComponent* prComponent, TOperation prOperation) override;
};

}  // namespace escrita
