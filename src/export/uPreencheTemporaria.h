#pragma once
// Fills a work table of an export through typed fields: empties it and writes the rows a visitor
// appends, all in one transaction. A failure raises with the database's text and leaves the table
// as it was. Shared by the EFD exports.

#include <string>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TPreencheTemporaria {
public:
  explicit TPreencheTemporaria(const char* prTabela) : FTabela(prTabela) {}

  template <class TVisita>
  void Executa(TVisita prVisita) {
    TConexaoBanco& c = TConexaoBanco::Atual();
    TComponent wDono(nullptr);
    TDAOFactory* d = TDAOFactory::Create(&wDono, "dmKVT", "tb" + FTabela, FTabela, 0, tpTable, "");
    TTextoSQL wVazia("select * from ");
    wVazia.Identificador(FTabela) << " where 1 = 0";
    d->CommandText(wVazia.Texto());
    TEscopoTransacao wTransacao(c);
    TTextoSQL wApaga("delete from ");
    wApaga.Identificador(FTabela);
    c.ExecSQL(wApaga.Texto());
    prVisita(*d);
    wTransacao.Commit();
  }

private:
  std::string FTabela;
};

}  // namespace escrita
