#pragma once
// TContabilizacaoMGR: the on-line accounting object of a data-access object, made by its
// Criar_Contabilizacao(kind). This slice holds what the entry managers use today: the integration
// kind (100: fiscal bookkeeping) and the additional statements (AddInsert_Adicional) that the
// object's on-line step queues for the row being saved; the save runs them, in order, inside its
// own transaction, after the rows are written, so that they are committed or rolled back together
// with the rows. The queue is emptied whatever the outcome.

#include <string>
#include <vector>

#include "platform/rtl/Component.h"

namespace escrita {

class TDAOFactory;

class TContabilizacaoMGR : public TComponent {
  KVT_CLASS(TContabilizacaoMGR, TComponent)

public:
  TContabilizacaoMGR(TDAOFactory* prDAO, int prTipoIntegracao);

  int GetTipoIntegracao() const { return FTipoIntegracao; }
  TDAOFactory* GetDAO() const { return FDAO; }

  // Queues one statement (program-built text) to run with the save.
  void AddInsert_Adicional(const std::string& prSQL);
  const std::vector<std::string>& GetInsert_Adicional() const { return FInsertAdicional; }
  void LimpaInsert_Adicional() { FInsertAdicional.clear(); }

  // Runs the queued statements on the object's connection, in the open transaction (the save's);
  // a failing statement raises with the database's message and the caller's transaction rolls back.
  void ExecutaInsert_Adicional();

private:
  TDAOFactory* FDAO;
  int FTipoIntegracao;
  std::vector<std::string> FInsertAdicional;
};

}  // namespace escrita
