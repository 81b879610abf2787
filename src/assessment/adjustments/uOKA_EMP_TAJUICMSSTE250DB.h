#pragma once
// Table class of the ICMS-ST obligations (E250, OKA_EMP_TAJUICMSSTE250): the shared obligation
// columns and the state. The E220 adjustments have a class of the same name in their own unit
// (uOKA_EMP_TAJUICMSSTE220DB); each lives in the namespace of its unit.

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE116_TAJUICMSSTE250DB.h"

namespace escrita::uOKA_EMP_TAJUICMSSTE250DB {

class TOKA_EMP_TAJUICMSSTE220 : public TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR {
  KVT_CLASS(TOKA_EMP_TAJUICMSSTE220, TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_INTEGER(CODUF)
};

}  // namespace escrita::uOKA_EMP_TAJUICMSSTE250DB
