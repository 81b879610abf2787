#pragma once
// The layouts of the registers of the Sintegra file (Convênio ICMS 57/95, its manual of
// orientation): each register's code and its fields after it, with the kind (N a number, X a text,
// an amount or quantity of implied decimals, a date AAAAMMDD) and width the manual gives, so that
// every line is 126 positions. The names are those the file's messages give the fields. Register 88
// (88C, 88D, 88E, 88T, 88SMS, 88SME) is the state register some states ask for.

#include "core/uLinhaArquivoOficial.h"

namespace escrita::sintegra {

using arquivo::fixo::TCampoFixo;
using arquivo::fixo::TRegistro;

namespace leiaute_ {
using namespace arquivo::fixo;

inline constexpr TCampoFixo c10[] = {N("CNPJ", 14),          X("inscrição estadual", 14),
                                 X("nome do contribuinte", 35), X("município", 30),
                                 X("UF", 2),             N("fax", 10),
                                 N("data inicial", 8),   N("data final", 8),
                                 X("código do convênio", 1), X("natureza das operações", 1),
                                 X("finalidade", 1)};
inline constexpr TCampoFixo c11[] = {X("logradouro", 34), N("número", 5), X("complemento", 22), X("bairro", 15),
                                 N("CEP", 8),         X("contato", 28), N("telefone", 12)};
inline constexpr TCampoFixo c50[] = {N("CNPJ", 14),
                                 X("inscrição estadual", 14),
                                 D("data de emissão ou recebimento"),
                                 X("UF", 2),
                                 N("modelo", 2),
                                 X("série", 3),
                                 N("número", 6),
                                 N("CFOP", 4),
                                 X("emitente", 1),
                                 V("valor total", 13),
                                 V("base de cálculo do ICMS", 13),
                                 V("valor do ICMS", 13),
                                 V("isenta ou não tributada", 13),
                                 V("outras", 13),
                                 V("alíquota", 4),
                                 X("situação", 1)};
inline constexpr TCampoFixo c51[] = {N("CNPJ", 14),        X("inscrição estadual", 14),
                                 D("data de emissão ou recebimento"), X("UF", 2),
                                 X("série", 3),        N("número", 6),
                                 N("CFOP", 4),         V("valor total", 13),
                                 V("valor do IPI", 13), V("isenta do IPI", 13),
                                 V("outras do IPI", 13), X("brancos", 20),
                                 X("situação", 1)};
inline constexpr TCampoFixo c53[] = {N("CNPJ", 14),
                                 X("inscrição estadual", 14),
                                 D("data de emissão ou recebimento"),
                                 X("UF", 2),
                                 N("modelo", 2),
                                 X("série", 3),
                                 N("número", 6),
                                 N("CFOP", 4),
                                 X("emitente", 1),
                                 V("base de cálculo do ICMS ST", 13),
                                 V("ICMS retido", 13),
                                 V("despesas acessórias", 13),
                                 X("situação", 1),
                                 X("código da antecipação", 1),
                                 X("brancos", 29)};
inline constexpr TCampoFixo c54[] = {N("CNPJ", 14),
                                 N("modelo", 2),
                                 X("série", 3),
                                 N("número", 6),
                                 N("CFOP", 4),
                                 X("CST", 3),
                                 N("número do item", 3),
                                 X("código do produto", 14),
                                 Q("quantidade", 11),
                                 V("valor do produto", 12),
                                 V("desconto", 12),
                                 V("base de cálculo do ICMS", 12),
                                 V("base de cálculo do ICMS ST", 12),
                                 V("valor do IPI", 12),
                                 V("alíquota", 4)};
inline constexpr TCampoFixo c60M[] = {D("data de emissão"),   X("número de série", 20), N("número de ordem", 3),
                                  X("modelo", 2),         N("COO inicial", 6),      N("COO final", 6),
                                  N("contador de redução Z", 6), N("contador de reinício", 3),
                                  V("venda bruta", 16),   V("totalizador geral", 16), X("brancos", 37)};
inline constexpr TCampoFixo c60A[] = {D("data de emissão"), X("número de série", 20), X("situação tributária", 4),
                                  V("totalizador", 12), X("brancos", 79)};
inline constexpr TCampoFixo c61[] = {X("brancos", 14),       X("brancos do emitente", 14), D("data de emissão"),
                                 N("modelo", 2),         X("série", 3),               X("subsérie", 2),
                                 N("número inicial", 6), N("número final", 6),        V("valor total", 13),
                                 V("base de cálculo", 13), V("valor do ICMS", 12),    V("isenta ou não tributada", 13),
                                 V("outras", 13),        V("alíquota", 4),            X("branco", 1)};
inline constexpr TCampoFixo c70[] = {N("CNPJ", 14),
                                 X("inscrição estadual", 14),
                                 D("data de emissão ou utilização"),
                                 X("UF", 2),
                                 N("modelo", 2),
                                 X("série", 1),
                                 X("subsérie", 2),
                                 N("número", 6),
                                 N("CFOP", 4),
                                 V("valor total", 13),
                                 V("base de cálculo", 14),
                                 V("valor do ICMS", 14),
                                 V("isenta ou não tributada", 14),
                                 V("outras", 14),
                                 N("modalidade do frete", 1),
                                 X("situação", 1)};
inline constexpr TCampoFixo c71[] = {N("CNPJ do tomador", 14),
                                 X("inscrição estadual do tomador", 14),
                                 D("data de emissão"),
                                 X("UF do tomador", 2),
                                 N("modelo", 2),
                                 X("série", 1),
                                 X("subsérie", 2),
                                 N("número", 6),
                                 X("UF da nota", 2),
                                 N("CNPJ da nota", 14),
                                 X("inscrição estadual da nota", 14),
                                 D("data de emissão da nota"),
                                 X("modelo da nota", 2),
                                 X("série da nota", 3),
                                 N("número da nota", 6),
                                 V("valor total da nota", 14),
                                 X("brancos", 12)};
inline constexpr TCampoFixo c74[] = {D("data do inventário"),    X("código do produto", 14), Q("quantidade", 13),
                                 V("valor do produto", 13),  X("código de posse", 1),    N("CNPJ do possuidor", 14),
                                 X("inscrição estadual do possuidor", 14), X("UF do possuidor", 2), X("brancos", 45)};
inline constexpr TCampoFixo c75[] = {D("data inicial"),       D("data final"),          X("código do produto", 14),
                                 X("NCM", 8),             X("descrição", 53),       X("unidade", 6),
                                 V("alíquota do IPI", 5), V("alíquota do ICMS", 4), V("redução da base", 5),
                                 V("base de cálculo do ICMS ST", 13)};
inline constexpr TCampoFixo c76[] = {N("CNPJ", 14),
                                 X("inscrição estadual", 14),
                                 N("modelo", 2),
                                 X("série", 2),
                                 X("subsérie", 2),
                                 N("número", 10),
                                 N("CFOP", 4),
                                 N("tipo de receita", 1),
                                 D("data de emissão ou recebimento"),
                                 X("UF", 2),
                                 V("valor total", 13),
                                 V("base de cálculo", 13),
                                 V("valor do ICMS", 12),
                                 V("isenta ou não tributada", 12),
                                 V("outras", 12),
                                 N("alíquota", 2),
                                 X("situação", 1)};
inline constexpr TCampoFixo c77[] = {N("CNPJ", 14),
                                 N("modelo", 2),
                                 X("série", 2),
                                 X("subsérie", 2),
                                 N("número", 10),
                                 N("CFOP", 4),
                                 N("tipo de receita", 1),
                                 N("número do item", 3),
                                 X("código do serviço", 11),
                                 Q("quantidade", 13),
                                 V("valor do serviço", 12),
                                 V("desconto", 12),
                                 V("base de cálculo", 12),
                                 N("alíquota", 2),
                                 N("CNPJ do destino", 14),
                                 N("número do terminal", 10)};
inline constexpr TCampoFixo c85[] = {N("declaração", 11),
                                 D("data da declaração"),
                                 X("natureza da exportação", 1),
                                 N("registro de exportação", 12),
                                 D("data do registro"),
                                 X("conhecimento de embarque", 16),
                                 D("data do conhecimento"),
                                 N("tipo do conhecimento", 2),
                                 N("país", 4),
                                 N("reservado", 8),
                                 D("data da averbação"),
                                 N("número da nota", 6),
                                 D("data de emissão da nota"),
                                 N("modelo", 2),
                                 X("série", 3),
                                 X("brancos", 19)};
inline constexpr TCampoFixo c86[] = {N("registro de exportação", 12),
                                 D("data do registro"),
                                 N("CNPJ do remetente", 14),
                                 X("inscrição estadual do remetente", 14),
                                 X("UF", 2),
                                 N("número da nota", 6),
                                 D("data de emissão"),
                                 N("modelo", 2),
                                 X("série", 3),
                                 X("código do produto", 14),
                                 Q("quantidade", 11),
                                 V("valor unitário", 12),
                                 V("valor do produto", 12),
                                 N("relacionamento", 1),
                                 X("brancos", 5)};
inline constexpr TCampoFixo c88C[] = {N("CNPJ", 14),
                                  N("modelo", 2),
                                  X("série", 3),
                                  N("número", 6),
                                  N("CFOP", 4),
                                  N("número do item", 3),
                                  X("código do produto", 14),
                                  V("quantidade", 11),
                                  V("base de cálculo do ICMS ST", 12),
                                  V("ICMS ST a ressarcir", 12),
                                  V("ICMS ST a complementar", 12),
                                  V("base do imposto retido", 12),
                                  V("parcela do imposto retido", 12),
                                  X("brancos", 6)};
inline constexpr TCampoFixo c88D[] = {N("CNPJ", 14),
                                  X("inscrição estadual", 14),
                                  X("UF", 2),
                                  N("modelo", 2),
                                  X("série", 3),
                                  N("número", 6),
                                  X("emitente", 1),
                                  D("data de emissão"),
                                  D("data de saída ou entrada"),
                                  N("CNPJ do local de entrada", 14),
                                  X("UF do local de entrada", 2),
                                  X("inscrição estadual do local de entrada", 14),
                                  N("CNPJ do local de saída", 14),
                                  X("UF do local de saída", 2),
                                  X("inscrição estadual do local de saída", 14),
                                  X("brancos", 5)};
inline constexpr TCampoFixo c88E[] = {N("CNPJ", 14), X("inscrição estadual", 14), X("código do produto", 14),
                                  X("brancos", 81)};
inline constexpr TCampoFixo c88T[] = {N("CNPJ", 14),
                                  D("data de emissão"),
                                  X("UF", 2),
                                  N("modelo", 2),
                                  X("série", 3),
                                  N("número", 6),
                                  X("emitente", 1),
                                  N("modalidade do frete", 1),
                                  N("CNPJ do transportador", 14),
                                  X("UF do transportador", 2),
                                  X("inscrição estadual do transportador", 14),
                                  N("modal", 1),
                                  X("placa 1", 7),
                                  X("UF da placa 1", 2),
                                  X("placa 2", 7),
                                  X("UF da placa 2", 2),
                                  X("placa 3", 7),
                                  X("UF da placa 3", 2),
                                  X("brancos", 28)};
inline constexpr TCampoFixo c88SM[] = {N("CNPJ", 14), X("mensagem", 34), X("brancos", 73)};
// Positions 31 to 125 of register 90 hold up to nine pairs of a type totalled (N 2) and its count
// of lines (N 8), the rest blank.
inline constexpr TCampoFixo c90[] = {N("CNPJ", 14), X("inscrição estadual", 14), X("totais", 95),
                                 N("número de registros tipo 90", 1)};
}  // namespace leiaute_

inline constexpr TRegistro cReg10{"10", leiaute_::c10};
inline constexpr TRegistro cReg11{"11", leiaute_::c11};
inline constexpr TRegistro cReg50{"50", leiaute_::c50};
inline constexpr TRegistro cReg51{"51", leiaute_::c51};
inline constexpr TRegistro cReg53{"53", leiaute_::c53};
inline constexpr TRegistro cReg54{"54", leiaute_::c54};
inline constexpr TRegistro cReg60M{"60M", leiaute_::c60M};
inline constexpr TRegistro cReg60A{"60A", leiaute_::c60A};
inline constexpr TRegistro cReg61{"61", leiaute_::c61};
inline constexpr TRegistro cReg70{"70", leiaute_::c70};
inline constexpr TRegistro cReg71{"71", leiaute_::c71};
inline constexpr TRegistro cReg74{"74", leiaute_::c74};
inline constexpr TRegistro cReg75{"75", leiaute_::c75};
inline constexpr TRegistro cReg76{"76", leiaute_::c76};
inline constexpr TRegistro cReg77{"77", leiaute_::c77};
inline constexpr TRegistro cReg85{"85", leiaute_::c85};
inline constexpr TRegistro cReg86{"86", leiaute_::c86};
inline constexpr TRegistro cReg88C{"88C", leiaute_::c88C};
inline constexpr TRegistro cReg88D{"88D", leiaute_::c88D};
inline constexpr TRegistro cReg88E{"88E", leiaute_::c88E};
inline constexpr TRegistro cReg88T{"88T", leiaute_::c88T};
inline constexpr TRegistro cReg88SMS{"88SMS", leiaute_::c88SM};
inline constexpr TRegistro cReg88SME{"88SME", leiaute_::c88SM};
inline constexpr TRegistro cReg90{"90", leiaute_::c90};

// Every register's line is 126 positions.
inline constexpr int cTamanhoLinha = 126;
static_assert(cReg10.Tamanho() == cTamanhoLinha && cReg11.Tamanho() == cTamanhoLinha &&
              cReg50.Tamanho() == cTamanhoLinha && cReg51.Tamanho() == cTamanhoLinha &&
              cReg53.Tamanho() == cTamanhoLinha && cReg54.Tamanho() == cTamanhoLinha &&
              cReg60M.Tamanho() == cTamanhoLinha && cReg60A.Tamanho() == cTamanhoLinha &&
              cReg61.Tamanho() == cTamanhoLinha && cReg70.Tamanho() == cTamanhoLinha &&
              cReg71.Tamanho() == cTamanhoLinha && cReg74.Tamanho() == cTamanhoLinha &&
              cReg75.Tamanho() == cTamanhoLinha && cReg76.Tamanho() == cTamanhoLinha &&
              cReg77.Tamanho() == cTamanhoLinha && cReg85.Tamanho() == cTamanhoLinha &&
              cReg86.Tamanho() == cTamanhoLinha && cReg88C.Tamanho() == cTamanhoLinha &&
              cReg88D.Tamanho() == cTamanhoLinha && cReg88E.Tamanho() == cTamanhoLinha &&
              cReg88T.Tamanho() == cTamanhoLinha && cReg88SMS.Tamanho() == cTamanhoLinha &&
              cReg90.Tamanho() == cTamanhoLinha);

}  // namespace escrita::sintegra
