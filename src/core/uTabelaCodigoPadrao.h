#pragma once
// What the official code-table registries share: the fill of a grid row's description and
// export-code columns from a code table kept in memory (the shared lookup instance of a
// consultation list is GetDAOListaConsulta of the framework).

#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/controles/DBGrid.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"

namespace escrita {

// One column copied by a description fill.
struct TCampoDescricaoCodigo {
  std::string Origem;            // column of the code table
  std::string Destino;           // column of the filled row
  bool Inteiro = false;          // copied as an integer (else as text)
  int Padrao = 0;                // integer written when the code is not found
  bool SempreEscreve = false;    // written without checking that the row has the column
  bool InteiroComoTexto = false; // an integer column of the code table written as its decimal text
};

// The description fill of the code tables:
// 1. the code is read, as an integer, from column prCampoChave of the current row of the data set
//    behind prGrid (0 when the grid shows nothing);
// 2. prDAOCodigo is searched by prCamposBusca (";"-separated: that column first, then the columns
//    of prValoresExtras);
// 3. found: the source columns are read; not found: texts are empty, integers the default;
// 4. prDAO is put in edit state, every target column it has (or marked SempreEscreve) is written,
//    and the row is posted.
// The lookup child of a code-table manager, prFilho, is created with the manager prDono as owner so
// that it is freed with it, but it is no detail of the manager: it shows every row it holds,
// whatever row the manager is on, and is never posted with it.
template <class T>
T* FilhoConsulta(TDAOFactory* prDono, T* prFilho) {
  prDono->RemoveAggregateDAO(prFilho);
  return prFilho;
}

void SetDescricoesTabelaCodigo(TDAOFactory* prDAO, TDAOFactory* prDAOCodigo, TDBGrid* prGrid,
                               const std::string& prCampoChave, const std::vector<TCampoDescricaoCodigo>& prCampos,
                               const std::string& prCamposBusca = "", const std::vector<Variant>& prValoresExtras = {});

}  // namespace escrita
