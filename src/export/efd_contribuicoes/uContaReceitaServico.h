#pragma once
// The revenue account of an issued service's item, shared by the datasets of the consolidated
// revenue and of block I: the posting of the item (the smallest of its links to a posting of its
// nature, alias lsv) and the company's default service revenue account (alias cta_ref: the first
// on-line configuration of version 30 and account kind 24 of the company's on-line plan, with a
// chart and no link, valid at the entry's reference; its chart BDCODPLAPADRAO and its provisional
// credit account BDCONTACREDPROV).

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

// The joins for the entry of alias prMov ("s." or "sm.", with its dot) and its item of alias si.
inline TTextoSQL JuncaoContaReceitaServico(TTextoSQL::TTrecho prMov) {
  TTextoSQL w(
      " left join TOL_OKA_EMP_TMOVSER vsv on (vsv.BDCODEMP = ITEM.BDCODEMP and vsv.BDCHAVE = (select min(t.BDCHAVE)"
      " from TOL_OKA_EMP_TMOVSER t where t.BDCODEMP = ITEM.BDCODEMP and t.BDCHAVESER = ITEM.BDCHAVE and t.BDORDEM ="
      " ITEM.BDORDEM and t.BDFORMULA like '%NAT%LAN(%)'))"
      " left join QNAB_EMPRESAS_TLAN lsv on (lsv.BDCODEMP = coalesce(nullif(vsv.BDCODEMPNAB, 0), vsv.BDCODEMP) and"
      " lsv.BDCHAVE = vsv.BDCHAVE)"
      " left join TCONF_CONTAS_ONLINE cta_ref on (cta_ref.BDCHAVE = (select first 1 c.BDCHAVE from TCONF_CONTAS_ONLINE c"
      " where c.BDCODVER = 30 and c.BDCODTIPOCONTA = 24 and c.BDCODPLAPADRAO is not null and c.BDCHAVEVINC is null and"
      " c.BDCODPLANOONLINE = (select first 1 p.BDCODPLANOONLINE from OKA_EMP_TPARLANCAMENTOS p where p.BDCODEMP ="
      " MOV.BDCODEMP and p.BDREFERENCIA <= MOV.BDREFLAN order by p.BDREFERENCIA desc) and (c.BDREFINI is null or"
      " c.BDREFINI <= MOV.BDREFLAN) and (c.BDREFFIM is null or c.BDREFFIM >= MOV.BDREFLAN) order by c.BDCHAVE))");
  w.Troca("ITEM.", "si.").Troca("MOV.", prMov);
  return w;
}

}  // namespace escrita::contribuicoes
