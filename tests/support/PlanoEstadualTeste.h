// A state plan of SP stored through the plans' managers, for the import tests.
#pragma once

#include <string>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"

namespace escrita::teste {

// A state plan of SP whose one action, of both sides, generates its own observation (C195) — or,
// with prCodObs, names that registered observation — and an adjustment (C197, code SP10090718) over
// the note's products, set as the plan of company prEmp. With prCodObsSaidas the action is the
// entries' and a second one names that registered observation for the exits. The managers belong to
// prDono. Returns the plan's code.
inline int PlanoEstadualSPTeste(TComponent* prDono, TConexaoBanco& prCon, int prEmp, int prCodObs = 0,
                                int prCodObsSaidas = 0) {
  prCon.ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU) VALUES (501, "
                "'SP10090718', 'Ajuste')");
  auto* p = TOKA_BASE_TPLANOCATSPMGR::CreateMgr(prDono, true);
  TTextoSQL w("select * from ");
  w.Identificador(p->TabelaPlano()) << " where 1 = 0";
  p->CommandText(w.Texto());
  p->Append();
  const int wPlano = p->GetChaveServidor(0, 1);
  p->SetCODPLACAT(wPlano);
  p->SetDESCRICAO("SP");
  p->SetPLANODEFAULT_Bool(false);
  p->SetREADONLY_Bool(false);
  p->Post();
  auto* a = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(prDono, true);
  TTextoSQL l("select * from ");
  l.Identificador(a->TabelaAcoes()) << " where 1 = 0";
  a->CommandText(l.Texto());
  a->Append();
  a->SetCODPLACAT(wPlano);
  a->SetCHAVE(a->GetChaveServidor(wPlano, 0, 1));
  a->SetMOVIMENTO(prCodObsSaidas > 0 ? 1 : 0);
  if (prCodObs > 0)
    a->FieldByName("BDCODOBSC195").SetAsInteger(prCodObs);
  else
    a->FieldByName("BDGERAROBSERVACAO").SetAsString("TRUE");
  a->FieldByName("BDCODAJUC197").SetAsInteger(501);
  a->FieldByName("BDSUMPROD").SetAsString("TRUE");
  a->FieldByName("BDTIPCALC").SetAsInteger(0);
  a->Post();
  if (prCodObsSaidas > 0) {
    a->Append();
    a->SetCODPLACAT(wPlano);
    a->SetCHAVE(a->GetChaveServidor(wPlano, 0, 1));
    a->SetMOVIMENTO(2);
    a->FieldByName("BDCODOBSC195").SetAsInteger(prCodObsSaidas);
    a->FieldByName("BDCODAJUC197").SetAsInteger(501);
    a->FieldByName("BDSUMPROD").SetAsString("TRUE");
    a->FieldByName("BDTIPCALC").SetAsInteger(0);
    a->Post();
  }
  prCon.ExecSQL("UPDATE TEMPRESAS SET BDCODPLACATSP = " + std::to_string(wPlano) + " WHERE BDCODEMP = " +
                std::to_string(prEmp));
  return wPlano;
}

}  // namespace escrita::teste
