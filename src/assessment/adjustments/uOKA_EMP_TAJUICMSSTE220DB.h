#pragma once
// Table class of the ICMS-ST adjustments (E220, OKA_EMP_TAJUICMSSTE220): the shared adjustment
// columns and the state of the ST assessment. The E250 obligations have a class of the same name
// in their own unit (uOKA_EMP_TAJUICMSSTE250DB); each lives in the namespace of its unit.

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111_TAJUICMSSTE220DB.h"

namespace escrita::uOKA_EMP_TAJUICMSSTE220DB {

class TOKA_EMP_TAJUICMSSTE220 : public TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR {
  KVT_CLASS(TOKA_EMP_TAJUICMSSTE220, TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_INTEGER(CODUF)
};

}  // namespace escrita::uOKA_EMP_TAJUICMSSTE220DB
