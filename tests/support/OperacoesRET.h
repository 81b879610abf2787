#pragma once
// Real-estate developments under RET as the host's screens record them: the company's option in
// its federal parameters, the development with its own CNPJ and revenue code (RET at 4 %), units in
// and out of RET, operations, their payments and the refunds of a cancelled contract, each through
// its manager.

#include <memory>
#include <string>

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "import/realestate/uImportacaoCadImobiliario.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita::teste {

class TOperacoesRET {
public:
  explicit TOperacoesRET(TConexaoBanco& prCon) : FCon(prCon) {}

  // The revenue code 41 ("4095", RET at 4 %).
  void CodigoReceitaRET() {
    FCon.ExecSQL("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDALIQUOTA) values (41, 'RET', '4095', 4)");
  }
  // The federal parameters of prCod from 01/2023: prOptante "TRUE", "FALSE" or "" (none recorded).
  void OpcaoRET(int prCod, const std::string& prOptante) {
    TTextoSQL f("insert into OKA_BASE_TEMPPARFED (BDCODEMP, BDREFEMP, BDOPTANTERET) values (");
    f << prCod << ", 202301, ";
    if (prOptante.empty())
      f << "null)";
    else
      f.Literal(prOptante) << ")";
    FCon.ExecSQL(f.Texto());
  }
  // Development 7 of prEmp with CNPJ 12.345.678/0001-95 and code 41, with unit 1 under RET and
  // unit 2 outside it.
  void Empreendimento(int prEmp) {
    {
      std::unique_ptr<TOKA_EMP_TCADEMPREENDIMENTOMGR> d(TOKA_EMP_TCADEMPREENDIMENTOMGR::CreateMgr(nullptr, true));
      d->Open();
      d->Append();
      d->FN("BDCODEMP").SetAsInteger(prEmp);
      d->FN("BDCODEMPREENDIMENTO").SetAsInteger(7);
      d->FN("BDNOMEEMPRE").SetAsString("Residencial");
      d->FN("BDCNPJ").SetAsString("12.345.678/0001-95");
      d->FN("BDCODREC").SetAsInteger(41);
      d->Post();
    }
    for (int u : {1, 2}) {
      std::unique_ptr<TOKA_BASE_TCADUNIDIMOBILIARIAMGR> m(TOKA_BASE_TCADUNIDIMOBILIARIAMGR::CreateMgr(nullptr, true));
      m->Open();
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(prEmp);
      m->FN("BDCODEMPREENDIMENTO").SetAsInteger(7);
      m->FN("BDCODIGOUNIIMOB").SetAsInteger(u);
      m->FN("BDDESCRICAO").SetAsString("Apto " + std::to_string(u));
      m->FN("BDOPTANTERET").SetAsString(u == 1 ? "TRUE" : "FALSE");
      m->Post();
    }
  }
  void Operacao(int prEmp, int prChave, int prUnidade, TDateTime prDistrato = TDateTime()) {
    std::unique_ptr<TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR> o(TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(nullptr, true));
    o->Open();
    o->Append();
    o->SetCODEMP(prEmp);
    o->SetCHAVE(prChave);
    o->SetCODEMPREENDIMENTO(7);
    o->SetCODIGOUNIIMOB(prUnidade);
    o->SetTIPOOPERIMOB(2);
    o->SetNRCONTRATO("C-" + std::to_string(prChave));
    o->SetDATACONTRATO(EncodeDate(2023, 5, 1));
    if (prDistrato.Value > 0) o->SetDATADISTRATO(prDistrato);
    o->SetVLRINCIALVENDA(Currency::Parse("90000.00"));
    o->Post();
  }
  // prConfiguracao: the on-line configuration (plan 1) that posts the payment, as its screen picks it
  // (0: none).
  void Pagamento(int prEmp, int prChave, int prOrdem, TDateTime prData, const char* prOriginal, const char* prJuros,
                 const char* prDesconto = "0", int prConfiguracao = 0) {
    std::unique_ptr<TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR> m(TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::CreateMgr(nullptr, true));
    m->Open();
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCHAVE(prChave);
    m->SetORDEMPGTO(prOrdem);
    m->SetDATAPGTO(prData);
    m->SetVLRORIGPARCELA(Currency::Parse(prOriginal));
    m->SetJUROSPAR(Currency::Parse(prJuros));
    m->SetDESCONTOPAR(Currency::Parse(prDesconto));
    m->SetVLRTOTRECPAR(Currency::Parse(prOriginal) + Currency::Parse(prJuros) - Currency::Parse(prDesconto));
    if (prConfiguracao > 0) {
      m->FN("BDCODPLANOONLINE").SetAsInteger(1);
      m->FN("BDCHAVEPLANOONLINE").SetAsInteger(prConfiguracao);
    }
    m->Post();
  }
  // The refund of a cancelled contract.
  void Devolucao(int prEmp, int prChave, const char* prValor) {
    std::unique_ptr<TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR> d(TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR::CreateMgr(nullptr, true));
    d->Open();
    d->Append();
    d->SetCODEMP(prEmp);
    d->SetCHAVE(prChave);
    d->SetORDEM(1);
    d->SetVALORPGTO(Currency::Parse(prValor));
    d->Post();
    d->CommitRetanning();
  }

private:
  TConexaoBanco& FCon;
};

}  // namespace escrita::teste
