#pragma once
// The work table of configurable reports: the writer of result rows copied from a formula row, the
// commit, and the emptying of the table (connection-private: every run sees only its own rows).

#include <string>

#include "simples/uOKA_REL_RELATORIO_CONFDB.h"

namespace escrita {

class TOKA_REL_RELATORIO_CONF : public OKA_REL_RELATORIO_CONFDB {
  KVT_CLASS(TOKA_REL_RELATORIO_CONF, OKA_REL_RELATORIO_CONFDB)

public:
  KVT_CONSTRUTOR_TABELA(OKA_REL_RELATORIO_CONFDB)

  // Dataset "tbTCONSULTACONFIGURAVEL" on "dmKVT" (prCad) or "dmKVTConsulta"; the formula-row columns
  // BDORDEM, BDDESCRICAO, BDCODPLACONSCONF and BDCODQPLACONSCONF.
  static TOKA_REL_RELATORIO_CONF* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override { return OKA_REL_RELATORIO_CONFDB::Inicializa(); }

  // Appends and posts a row: company, month, the formula row's order, description, plan and quadro
  // (read from prDao through the four column names), head office and ordering key. A text value goes
  // to BDRETORNOFORMULA; any other to BDVALOR, or, when it is not a number, its text to
  // BDRETORNOFORMULA.
  void GravarReg(int prEmp, int prRef, int prPer, TDAOFactory* prDao, const Variant& prValor, int prMatriz,
                 const std::string& prOrdenacao);
  // Deletes every row of the work table.
  void LimpaTabela();
  // Writes the rows posted.
  void CompletaGravaracao();

  std::string NomeCampoOrdem;
  std::string NomeCampoDescricao;
  std::string CodigoConfiguracao;
  std::string CodigoQuadro;
};

}  // namespace escrita
