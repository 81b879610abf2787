#include "platform/kvt/dao/DescricaoTabelaHugeFile.h"

#include <memory>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

void SetDescricaoTabelaHugeFile(const std::string& prTabela, const std::string& prCampoChave, TDAOFactory* prDAO,
                                const std::vector<std::string>& prCampos) {
  if (prDAO == nullptr || prCampos.empty()) return;
  if (prDAO->GetHugeFileForTpIntegracao()) {
    if (prDAO->GetQtdPendentes() > 0 || prDAO->GetState() == sdInsertDAO || prDAO->GetState() == sdEditDAO)
      prDAO->CommitRetanning();
    TTextoSQL w("update ");
    w.Identificador(prDAO->GetTableName());
    w << " S set ";
    for (size_t i = 0; i < prCampos.size(); ++i) {
      if (i > 0) w << ", ";
      w.Identificador(prCampos[i]);
      w << " = (select first 1 T.";
      w.Identificador(prCampos[i]);
      w << " from ";
      w.Identificador(prTabela);
      w << " T where T.";
      w.Identificador(prCampoChave);
      w << " = S.";
      w.Identificador(prCampoChave);
      w << ")";
    }
    w << " where S.BDSESSAO = " << prDAO->GetSessaoImp();
    prDAO->CommandText(w.Texto(), eaExecute);
    return;
  }

  // Rows held in memory: the code table is read once and searched per row.
  TTextoSQL w("select ");
  w.Identificador(prCampoChave);
  for (const std::string& c : prCampos) {
    w << ", ";
    w.Identificador(c);
  }
  w << " from ";
  w.Identificador(prTabela);
  std::unique_ptr<TSQLMGR> wTab(TSQLMGR::CreateMgr(nullptr));
  wTab->SetConexao(&prDAO->Conexao());
  wTab->CommandText(w.Texto());

  int wRecNo = prDAO->GetRecNo();
  prDAO->First();
  while (!prDAO->Eof()) {
    Variant wChave = prDAO->FieldByName(prCampoChave).AsVariant();
    bool wAchou = !VarIsNull(wChave) && wTab->SearchKey(prCampoChave, {wChave});
    prDAO->Edit();
    for (const std::string& c : prCampos)
      prDAO->FieldByName(c).SetAsVariant(wAchou ? wTab->FieldByName(c).AsVariant() : Variant());
    prDAO->Post();
    prDAO->Next();
  }
  if (wRecNo > 0) prDAO->SetRecNo(wRecNo);
}

}  // namespace escrita
